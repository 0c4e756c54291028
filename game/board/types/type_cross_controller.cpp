/*
 * Carries a colourless bubble from its pooled visual to its return to the pool. Waking loads the
 * visual and keeps its animator for later. An accepted erase passes that animator to
 * RangeErase::PlayMatch and books the recycle for 3 seconds on, while a fall recycles at once.
 */
#include "game/board/types/type_cross_controller.hpp"

#include "engine/core/game_object.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kEraseLayer = 35;

} // namespace

void _TypeCrossController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Cross, TypeBirthParent());
  crossStates = RangeErase::AnimatorOf(visual);
}

// Drawn over its neighbours.
void _TypeCrossController::initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) { SortingOrderLayer(2); }

// The mask 14 is 2 + 4 + 8, so a Match cause lies outside it and is refused.
bool _TypeCrossController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeCrossController::playEraseAnim(Test_Version::EraseType) {
  RangeErase::PlayMatch(*this, crossStates.Get(), {true, _MusicConstants::SOUND_EFFECT_ROW_CLEAR_01, 1.0f, kEraseLayer});
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeCrossController::afterDrop() { RecycleBubble(); }

// The erase path gets here through a delay, the fall path directly. The colour is set to Null
// before the bubble is handed to its pool.
void _TypeCrossController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_CROSS);
}

} // namespace Test_Version
