#pragma once

#include <vector>

namespace Test_Version {

// How the shop's coin fly-in splits an amount: more icons for larger amounts, each icon carrying
// coins / icons whole coins and the last one the remainder, so the shares add up to the amount.
struct ShopFlyCoins {
  static int IconCount(int coins);
  static std::vector<int> Shares(int coins);
};

} // namespace Test_Version
