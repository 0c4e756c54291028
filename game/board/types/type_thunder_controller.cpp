/*
 * Plays a colourless bubble's erase and sends the bubble back to its pool. The animator is found
 * once at waking and reused for each erase through RangeErase::PlayMatch, with the recycle
 * following after kRecycleDelay. A fall recycles directly.
 */
#include "game/board/types/type_thunder_controller.hpp"

#include "engine/core/game_object.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kEraseLayer = 35;

} // namespace

void _TypeThunderController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Thunder, TypeBirthParent());
  thunderStates = RangeErase::AnimatorOf(visual);
}

bool _TypeThunderController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeThunderController::playEraseAnim(Test_Version::EraseType) {
  RangeErase::PlayMatch(*this, thunderStates.Get(), {true, _MusicConstants::SOUND_EFFECT_ERASE_THUNDER, 0.6f, kEraseLayer});
  // This call does not wait: playEraseAnim returns while the animation is still running, and the
  // bubble reaches RecycleBubble later.
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeThunderController::afterDrop() { RecycleBubble(); }

void _TypeThunderController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_THUNDER);
}

} // namespace Test_Version
