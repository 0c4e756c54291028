/*
 * Keeps a countdown on a bubble and hands what is left of it to the running BoardPlay when the
 * bubble is erased. Set-up starts the count, ChangeStepCnt lowers it and refreshes the text after
 * a delay, and playEraseAnim passes it on. The object is reused through a pool, so delayed work
 * checks that it still belongs to the same use.
 */
#include "game/board/types/type_step_controller.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/transform.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/board_play.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kStartCount = 5;
constexpr int kTextDelayFrames = 5;
constexpr float kRecycleDelay = 3.0f;
constexpr const char* kTextPath = "scale/idle/text_scale/step text";
constexpr const char* kChangeState = "add_step_change";
constexpr const char* kEraseState = "add_step_explo";

} // namespace

void _TypeStepController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::AddStep, TypeBirthParent());
  addStepBase = visual;
  addStepStates = RangeErase::AnimatorOf(visual);
  engine::Transform* text = visual != nullptr ? visual->transform()->Find(kTextPath) : nullptr;
  // A visual without this text leaves stepTex null; showCount then returns early and the count
  // itself goes on working.
  stepTex = text != nullptr ? text->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

// A pooled bubble still holds the count of its previous use, so every set-up starts again from 5
// and shows "+5" at once.
void _TypeStepController::initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) {
  stepCnt = kStartCount;
  showCount();
}

void _TypeStepController::showCount() {
  engine::TextMesh* text = stepTex.Get();
  if (text == nullptr) return;
  std::string shown = "+";
  shown += std::to_string(stepCnt);
  text->SetText(std::move(shown));
}

// At 0 level play replaces the bubble in the same step, so the text keeps the last count.
void _TypeStepController::ChangeStepCnt() {
  --stepCnt;
  if (stepCnt <= 0) return;
  if (engine::Animator* animator = addStepStates.Get()) animator->Play(kChangeState);
  engine::Ref<_TypeStepController> self(this);
  // Within the 5 frames the bubble may be recycled and set up anew. The use number taken now is
  // compared later, so a stale callback leaves the new use's text alone. The callback shows the
  // count as it stands when it runs: two countdowns from 5 in quick succession both write "+3".
  const std::uint32_t countedIn = CurrentUse();
  DelayToInvoke::DelayToInvokeByFrame(
      [self, countedIn] {
        _TypeStepController* bubble = self.Get();
        if (bubble != nullptr && bubble->CurrentUse() == countedIn) bubble->showCount();
      },
      kTextDelayFrames);
}

bool _TypeStepController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeStepController::playEraseAnim(Test_Version::EraseType) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_COLOR, 1.0f, 1.0f);
  RangeErase::Detach(*this);
  if (engine::Animator* animator = addStepStates.Get()) animator->Play(kEraseState);
  SetCollisionEnable(false);
  // The remaining count goes out with the bubble's position: one showing "+3" passes 3. Without a
  // current BoardPlay nothing is passed, but the animation and the recycle still take place.
  if (BoardPlay* play = BoardPlay::Current()) {
    const engine::Vector3 at = transform()->position();
    play->SetAddStepMotion({at.x, at.y}, stepCnt);
  }
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeStepController::afterDrop() { RecycleBubble(); }

void _TypeStepController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_ADD_STEP);
}

} // namespace Test_Version
