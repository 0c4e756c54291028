/*
 * Loads the bomb's visual, plays its erase through RangeErase::PlayMatch and returns the bubble to
 * its pool, after a delay when erased but at once after a fall.
 */
#include "game/board/types/type_bomb_controller.hpp"

#include "engine/core/game_object.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kEraseLayer = 35;

} // namespace

void _TypeBombController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Bomb, TypeBirthParent());
  bombState = RangeErase::AnimatorOf(visual);
  setSelfRenderer(RangeErase::RendererAt(visual, kVisualChild));
}

bool _TypeBombController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeBombController::playEraseAnim(Test_Version::EraseType) {
  RangeErase::PlayMatch(*this, bombState.Get(), {true, _MusicConstants::SOUND_EFFECT_ERASE_BOMB, 1.0f, kEraseLayer});
  // The delay leaves the bomb in place while its erase animation runs; recycling here directly
  // would cut it short.
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeBombController::afterDrop() { RecycleBubble(); }

void _TypeBombController::RecycleBubble() {
  // The colour is dropped before the bubble is handed back, so a parked bomb does not carry the
  // colour of its last use.
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_BOMB);
}

} // namespace Test_Version
