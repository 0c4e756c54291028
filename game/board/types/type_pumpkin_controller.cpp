/*
 * Takes a colourless bubble from loading its visual to giving it back to its pool. Waking keeps
 * both the animator, used for the erase, and the renderer of the child at kVisualChild. An erase
 * plays through RangeErase::PlayMatch and recycles 3 seconds later; a fall recycles without
 * playing anything.
 */
#include "game/board/types/type_pumpkin_controller.hpp"

#include "engine/core/game_object.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kEraseLayer = 35;

} // namespace

void _TypePumpkinController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Pumpkin, TypeBirthParent());
  pumpkinStates = RangeErase::AnimatorOf(visual);
  setSelfRenderer(RangeErase::RendererAt(visual, kVisualChild));
}

bool _TypePumpkinController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypePumpkinController::playEraseAnim(Test_Version::EraseType) {
  RangeErase::PlayMatch(*this, pumpkinStates.Get(), {false, _MusicConstants::SOUND_EFFECT_ERASE_PUMPKIN, 1.0f, kEraseLayer});
  // The animation belongs to this bubble's own visual, so the bubble has to stay out of the pool
  // until the delay has run.
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypePumpkinController::afterDrop() { RecycleBubble(); }

void _TypePumpkinController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_PUMPKIN);
}

} // namespace Test_Version
