#pragma once

#include <vector>

#include "game/data/levels/bubble_data.hpp"

namespace Test_Version {

// A level as an editor would write it; kept for the data format, nothing reads it.
struct LevelData {
  void InitLevelInfo(int levelIdValue, int gameModeValue, int gameLevelValue, int shootStepValue,
                     int pixieCntValue, int rescueCntValue, int chargeStepValue, const std::vector<int>& guideStepValue,
                     int maxRowValue, int maxColValue);
  void SaveBubbleInfo(const BubbleData& bubble) { bubbles.push_back(bubble); }

  int levelId = 0;
  int gameMode = 0;
  int gameLevel = 0;
  int shootStep = 0;
  int pixieCnt = 0;
  int rescueCnt = 0;
  int chargeStep = 0;
  std::vector<int> guideStep;
  std::vector<BubbleData> bubbles;
  int maxRow = 0;
  int maxCol = 0;
};

} // namespace Test_Version
