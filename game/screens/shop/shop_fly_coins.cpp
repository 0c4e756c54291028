#include "game/screens/shop/shop_fly_coins.hpp"

#include <cstddef>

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

} // namespace Test_Version
