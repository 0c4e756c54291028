/*
 * Keeps a bubble colourless under a pooled mask until a neighbouring match gives it a colour, then
 * lets it behave as an ordinary colour bubble. The type is the state: Coloration means still
 * waiting, and beforeEdgeErase replaces it with Color or Bicolor. That call has to come before
 * playEdgeErase, which does nothing for a bubble still waiting. The mask goes back to its pool
 * after the change animation or with the recycling, whichever is first.
 */
#include "game/board/types/type_coloration_controller.hpp"

#include "engine/render/animator.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr float kMaskTime = 1.5f;
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool IsSingleColor(BubbleColor color) {
  return color == BubbleColor::Red || color == BubbleColor::Yellow || color == BubbleColor::Blue ||
         color == BubbleColor::Green || color == BubbleColor::Purple;
}

} // namespace

void _TypeColorationController::initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) {
  ++maskUse;
  if (engine::SpriteRenderer* mark = markRenderer.Get()) mark->SetEnabled(false);
  SetBubbleColor(Test_Version::BubbleColor::Null);
  // A mask still held from an earlier set-up is given back before another is taken, so a bubble
  // never holds two.
  ReturnMask();
  ColoratioMaskPool* pool = ColoratioMaskPool::Instance();
  if (pool == nullptr) {
    engine::Log::Warning("coloration bubble: no ColoratioMaskPool in the scene; it waits without its mask");
    return;
  }
  colorationMask = pool->GetPoolObject(TypeBirthParent());
}

bool _TypeColorationController::checkCanErased(Test_Version::EraseType cause) {
  // Gaining a colour widens the mask from 12 to 29, which adds Match and Eclipse.
  const int mask = Uncolored() ? kUncoloredEraseMask : kEraseMask;
  return CauseWithin(cause, mask);
}

bool _TypeColorationController::checkCanEdgeEffect() { return Uncolored(); }

void _TypeColorationController::beforeEdgeErase(Test_Version::BubbleColor matchColor) {
  // A match always has a colour; without one the bubble keeps waiting.
  if (matchColor == Test_Version::BubbleColor::Null) return;
  // The type goes first because coloration reads it to decide on the mark: a single colour set
  // while the type was still Coloration would show none.
  SetBubbleType(IsSingleColor(matchColor) ? Test_Version::BubbleType::Color : Test_Version::BubbleType::Bicolor);
  SetBubbleColor(matchColor);
}

void _TypeColorationController::playEdgeErase(Test_Version::BubbleColor) {
  if (!IsOnStage() || Uncolored()) return;
  engine::GameObject* mask = colorationMask.Get();
  if (mask == nullptr) return;
  if (auto* animator = mask->GetComponent<engine::Animator>()) {
    _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_COLORATION_VFX);
    animator->Play(kChangeState);
  }
  engine::Ref<_TypeColorationController> self(this);
  const std::uint32_t scheduledIn = maskUse;
  DelayToInvoke::DelayToInvokeBySecond(
      [self, scheduledIn] {
        _TypeColorationController* bubble = self.Get();
        // If the return was scheduled at use 3 and the bubble has been recycled since, maskUse is
        // at least 4 and the call does nothing, even if a new mask is held.
        if (bubble != nullptr && bubble->maskUse == scheduledIn) bubble->ReturnMask();
      },
      kMaskTime);
}

void _TypeColorationController::playEraseAnim(Test_Version::EraseType cause) {
  if (!Uncolored()) {
    // The inherited erase and its spiral call the virtual RecycleBubble, so they still end in this
    // class's version and its own pool.
    _TypeColorController::playEraseAnim(cause);
    return;
  }
  PlayEraseEffect(kWhite);
  RecycleBubble();
}

void _TypeColorationController::RecycleBubble() {
  ++maskUse;
  StopSpiral();
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_COLORATION);
  ReturnMask();
}

void _TypeColorationController::ReturnMask() {
  engine::GameObject* mask = colorationMask.Get();
  // The reference is emptied before the mask is handed over, so a second call finds nothing and
  // cannot return the same mask twice.
  colorationMask = nullptr;
  if (mask == nullptr) return;
  if (ColoratioMaskPool* pool = ColoratioMaskPool::Instance()) pool->RecyclePoolObject(mask);
}

} // namespace Test_Version
