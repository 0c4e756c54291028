#pragma once

// The saved player record of the second generation; only chapterIdx is ever changed.
namespace Test_Version {

class PlayerData {
 public:
  PlayerData() = default;
  PlayerData(int maxLevel, int coinsCntValue, int chapterIdxValue)
      : max_level(maxLevel), coinsCnt(coinsCntValue), chapterIdx(chapterIdxValue) {}

  bool operator==(const PlayerData&) const = default;

  int max_level = 0;
  int coinsCnt = 0;
  int chapterIdx = 0;
};

} // namespace Test_Version
