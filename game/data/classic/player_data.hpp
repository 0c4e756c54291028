#pragma once

// The first generation's small player record; nothing operates on it.
class PlayerData {
 public:
  PlayerData() = default;
  PlayerData(int maxLevel, int coinsValue, int iapCount, int iapSum)
      : max_level(maxLevel), coins(coinsValue), iap_count(iapCount), iap_sum(iapSum) {}

  bool operator==(const PlayerData&) const = default;

  int max_level = 0;
  int coins = 0;
  int iap_count = 0;
  int iap_sum = 0;
};
