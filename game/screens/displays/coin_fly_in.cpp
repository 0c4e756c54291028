/*
 * Plays the appear sound, then hands the flight to CoinFlights::Fly along with a callback that
 * gives the feedback for a landed icon; crediting stays with the caller's functions.
 */
#include "game/screens/displays/coin_fly_in.hpp"

#include <utility>

#include "engine/core/ref.hpp"
#include "engine/services/haptics.hpp"
#include "framework/fly/coin_flights.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/displays/coins_vfx_pool.hpp"

namespace Test_Version {

void FlyCoinsToCounter(const engine::Prefab& coinPref, engine::RectTransform* target, int icons, int coins,
                       bool pulse, std::function<void(int)> credit, std::function<void()> completion) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_COINS_APPEAR);
  // Landings come later, when the counter may be gone; the reference then yields null and
  // ShowCollect does nothing.
  const engine::Ref<engine::RectTransform> targetRef(target);
  VelmoUtils::CoinFlights::Fly(
      coinPref, target, icons, coins, nullptr,
      [targetRef, pulse](int) {
        if (pulse) engine::Haptics::Medium();
        _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_COINS_COLLECT);
        CoinsVfxPool::ShowCollect(targetRef.Get(), CoinsVfxPool::kFlyInRecycleDelay);
      },
      std::move(credit), std::move(completion));
}

} // namespace Test_Version
