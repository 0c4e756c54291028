/*
 * Swaps an erased bubble for an effect and a group of bees, then gives it back to its pool within
 * the same call. The effect and the bees receive the bubble's position as an argument. A fall goes
 * straight to the recycle.
 */
#include "game/board/types/type_hive_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/types/creature_release.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _TypeHiveController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Hive, TypeBirthParent());
  setSelfRenderer(RangeErase::RendererAt(visual, kVisualChild));
}

bool _TypeHiveController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeHiveController::playEraseAnim(Test_Version::EraseType) {
  // Read once before the recycle, so that the effect and the bees all start from the same spot.
  const engine::Vector3 at = transform()->position();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_HIVE);
  CreatureRelease::EffectFor<HiveMatchPool>(at, kEffectLife);
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_RELEASE_PIXIE);
  // The index, 0 to 2 here, tells the bees apart; the pixie passes -1 for its single bee.
  for (int i = 0; i < _maxBeeCnt; ++i) CreatureRelease::ReleaseBee(at, i, gameObject()->name());
  RecycleBubble();
}

// A fallen hive lets no bee out.
void _TypeHiveController::afterDrop() { RecycleBubble(); }

void _TypeHiveController::RecycleBubble() { recycleBubble(_BubbleConstants::TYPE_HIVE); }

} // namespace Test_Version
