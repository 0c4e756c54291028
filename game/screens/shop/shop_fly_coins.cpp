#include "game/screens/shop/shop_fly_coins.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/services/haptics.hpp"
#include "framework/fly/coin_flights.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/displays/coins_vfx_pool.hpp"

namespace Test_Version {

int ShopFlyCoins::IconCount(int coins) {
  if (coins <= 2000) return 15;
  if (coins <= 50000) return 21;
  if (coins <= 80000) return 37;
  return 41;
}

std::vector<int> ShopFlyCoins::Shares(int coins) {
  const int icons = IconCount(coins);
  std::vector<int> shares(static_cast<std::size_t>(icons), coins / icons);
  shares.back() = coins - (coins / icons) * (icons - 1);
  return shares;
}

void ShopFlyCoins::Fly(const engine::Prefab& coinPref, engine::RectTransform* target, engine::CanvasGroup* lock,
                       int coins, std::function<void(int)> perCoin, std::function<void()> completion) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_COINS_APPEAR);
  engine::Ref<engine::CanvasGroup> lockRef(lock);
  if (lock != nullptr) lock->SetInteractable(false);
  engine::Ref<engine::RectTransform> targetRef(target);
  VelmoUtils::CoinFlights::Fly(
      coinPref, target, IconCount(coins), coins, nullptr,
      [targetRef](int) {
        engine::Haptics::Medium();
        _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_COINS_COLLECT);
        CoinsVfxPool::ShowCollect(targetRef.Get(), CoinsVfxPool::kFlyInRecycleDelay);
      },
      [perCoin = std::move(perCoin)](int share) {
        if (perCoin) perCoin(share);
      },
      [lockRef, completion = std::move(completion)] {
        if (engine::CanvasGroup* group = lockRef.Get()) group->SetInteractable(true);
        if (completion) completion();
      });
}

} // namespace Test_Version
