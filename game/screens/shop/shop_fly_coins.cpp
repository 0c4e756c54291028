/*
 * Turns a coin amount into a flight of icons whose number rises in steps with it, and keeps the
 * given canvas group from taking input between the launch and the flight's completion callback.
 */
#include "game/screens/shop/shop_fly_coins.hpp"

#include <utility>

#include "engine/core/ref.hpp"
#include "game/screens/displays/coin_fly_in.hpp"

namespace Test_Version {

int ShopFlyCoins::IconCount(int coins) {
  // Bounds are inclusive: 2000 coins give 15 icons, 2001 give 21.
  if (coins <= 2000) return 15;
  if (coins <= 50000) return 21;
  if (coins <= 80000) return 37;
  return 41;
}

void ShopFlyCoins::Fly(const engine::Prefab& coinPref, engine::RectTransform* target, engine::CanvasGroup* lock,
                       int coins, std::function<void(int)> perCoin, std::function<void()> completion) {
  // The group may be gone by the last landing, so it is looked up again there; completion runs
  // either way.
  const engine::Ref<engine::CanvasGroup> lockRef(lock);
  if (lock != nullptr) lock->SetInteractable(false);
  FlyCoinsToCounter(
      coinPref, target, IconCount(coins), coins, true,
      [perCoin = std::move(perCoin)](int share) {
        if (perCoin) perCoin(share);
      },
      [lockRef, completion = std::move(completion)] {
        if (engine::CanvasGroup* group = lockRef.Get()) group->SetInteractable(true);
        if (completion) completion();
      });
}

} // namespace Test_Version
