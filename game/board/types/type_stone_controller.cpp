#include "game/board/types/type_stone_controller.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/types/color_erase_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr float kEffectTime = 1.5f;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The burst outlives the stone, which is parked at once; the pool is asked again when the
// time is up, as it may be gone by then.
void PlayGreyBurst(engine::Vector3 at, const std::string& name) {
  ColorMatchPool* pool = ColorMatchPool::Instance();
  if (pool == nullptr) {
    engine::Log::Warning("stone erase: no ColorMatchPool in the scene; '" + name + "' breaks without an effect");
    return;
  }
  engine::GameObject* effect = pool->GetPoolObject(nullptr);
  if (effect == nullptr) return;
  effect->transform()->SetPosition(at);
  if (auto* erase = effect->GetComponent<_ColorEraseController>()) erase->InitializeColor(kGrey);
  const engine::Ref<engine::GameObject> handle(effect);
  DelayToInvoke::DelayToInvokeBySecond(
      [handle] {
        if (ColorMatchPool* owner = ColorMatchPool::Instance()) owner->RecyclePoolObject(handle.Get());
      },
      kEffectTime);
}

} // namespace

void _TypeStoneController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Stone, TypeBirthParent());
  engine::Transform* base = visual != nullptr ? visual->transform()->Find(kVisualChild) : nullptr;
  setSelfRenderer(base != nullptr ? base->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr);
}

bool _TypeStoneController::checkCanErased(Test_Version::EraseType cause) {
  return (static_cast<int>(cause) & ~eraseMask) == 0;
}

void _TypeStoneController::playEraseAnim(Test_Version::EraseType) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_STONE);
  PlayGreyBurst(transform()->position(), gameObject()->name());
  RecycleBubble();
}

void _TypeStoneController::afterDrop() { RecycleBubble(); }

void _TypeStoneController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_STONE);
}

} // namespace Test_Version
