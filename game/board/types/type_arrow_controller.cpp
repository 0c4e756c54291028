/*
 * Runs a bubble that points one of four ways and turns to the next after a step. Awake loads the
 * visual, initalizeBubble sets the direction and subscribes to onStepAfter, and changeCurrDir
 * answers that event. The bubble type and the visual's rotation both follow currDir. The
 * subscription ends on erase, drop or recycling.
 */
#include "game/board/types/type_arrow_controller.hpp"

#include <cstddef>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "game/board/board_play.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kFirstArrow = static_cast<int>(BubbleType::ArrowLeft);
constexpr const char* kRotateState = "arrow_rotate";
constexpr const char* kEraseState = "arrow_explo";

} // namespace

void _TypeArrowController::Awake() {
  _BubbleBaseController::Awake();
  // One template serves all four directions.
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::ArrowLeft, TypeBirthParent());
  arrowStates = RangeErase::AnimatorOf(visual);
  setSelfRenderer(RangeErase::RendererAt(visual, "base"));
  rotator = visual != nullptr ? visual->transform()->Find("scaler") : nullptr;
}

void _TypeArrowController::initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor, int) {
  const int offset = static_cast<int>(type) - kFirstArrow;
  // Offsets 1 to 3 are taken as directions and everything else becomes left: kFirstArrow + 2 gives
  // direction 2, while a type below kFirstArrow gives a negative offset and so left.
  currDir = offset >= 1 && offset <= 3 ? static_cast<arrowDir>(offset) : arrowDir::left;
  SetBubbleType(static_cast<Test_Version::BubbleType>(kFirstArrow + static_cast<int>(currDir)));
  showDir();
  // A bubble initialized again may still be connected; a second live handler would turn it twice
  // per step.
  unsubscribe();
  if (BoardPlay* play = BoardPlay::Current()) {
    // The handler holds a handle and not this, so a step raised after the bubble is destroyed does
    // nothing.
    engine::Ref<_TypeArrowController> self(this);
    stepAfter = play->onStepAfter().Add([self] {
      if (_TypeArrowController* arrow = self.Get()) arrow->changeCurrDir();
    });
  }
}

void _TypeArrowController::changeCurrDir() {
  // A frozen arrow misses this turn for good; it does not catch up later.
  if (HasFlag(StateMask(), StateType::freeze)) return;
  // The remainder closes the circle: 2 goes to 3, and 3 goes to 4 % 4 = 0.
  currDir = static_cast<arrowDir>((static_cast<int>(currDir) + 1) % 4);
  SetBubbleType(static_cast<Test_Version::BubbleType>(kFirstArrow + static_cast<int>(currDir)));
  if (engine::Animator* animator = arrowStates.Get()) animator->Play(kRotateState);
  showDir();
}

void _TypeArrowController::showDir() {
  if (engine::Transform* turn = rotator.Get()) {
    turn->SetLocalEulerAngles({0.0f, 0.0f, dirVectors[static_cast<std::size_t>(currDir)]});
  }
}

void _TypeArrowController::unsubscribe() { stepAfter.Disconnect(); }

bool _TypeArrowController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

// A step during the recycle delay would otherwise change the type and play the rotate state over
// the burst.
void _TypeArrowController::beforePlayEraseAnim(Test_Version::EraseType) { unsubscribe(); }

// The arrow plays its burst where it stands, then leaves the board.
void _TypeArrowController::playEraseAnim(Test_Version::EraseType) {
  engine::Haptics::Medium();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_ARROW, 1.0f, 1.0f);
  if (engine::Animator* animator = arrowStates.Get()) animator->Play(kEraseState);
  RangeErase::Detach(*this);
  SetCollisionEnable(false);
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeArrowController::beforeDrop() { unsubscribe(); }

void _TypeArrowController::afterDrop() { RecycleBubble(); }

void _TypeArrowController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_ARROW);
  // Erasing and dropping have already disconnected by now; this covers a recycle that came by
  // neither path.
  unsubscribe();
}

} // namespace Test_Version
