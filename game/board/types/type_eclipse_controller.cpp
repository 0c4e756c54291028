/*
 * Runs a colourless bubble that leaves by two routes, both ending in its pool. An accepted erase
 * starts RangeErase::PlayMatch with the animator found at waking and recycles 1.5 seconds later. A
 * fall skips the animation and recycles immediately.
 */
#include "game/board/types/type_eclipse_controller.hpp"

#include "engine/core/game_object.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace Test_Version {

void _TypeEclipseController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Eclipse, TypeBirthParent());
  eclipseStates = RangeErase::AnimatorOf(visual);
}

// The mask 12 is 4 + 8: a Hit, which is 2, is refused.
bool _TypeEclipseController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeEclipseController::playEraseAnim(Test_Version::EraseType) {
  RangeErase::PlayMatch(*this, eclipseStates.Get(), {false, nullptr, 1.0f, 0});
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeEclipseController::afterDrop() { RecycleBubble(); }

void _TypeEclipseController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_ECLIPSE);
}

} // namespace Test_Version
