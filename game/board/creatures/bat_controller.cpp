/*
 * Sends a bat off the board with a looping flight sound and parks it in its pool when the flight
 * ends.
 */
#include "game/board/creatures/bat_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _BatController::OutGround() {
  engine::GameObject* bat = gameObject();
  _MusicManager::PlayLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_BAT_FLY, bat);
  engine::Transform* self = transform();
  // Tweens still running on the transform would pull against the exit flight.
  engine::tween::Kill(self);
  engine::Ref<engine::GameObject> ref(bat);
  CreatureFlight::FlyOut(self, ExitFor(self->position().x))->OnComplete([ref] {
    engine::GameObject* gone = ref.Get();
    if (gone == nullptr) return;
    // The loop was started for this object, so it is stopped before the bat is parked for reuse.
    _MusicManager::StopLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_BAT_FLY, gone);
    if (BatStatePool* pool = BatStatePool::Instance()) pool->RecyclePoolObject(gone);
  });
}

} // namespace Test_Version
