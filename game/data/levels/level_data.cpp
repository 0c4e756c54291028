/*
 * Fills a level record from plain values, unchecked, and empties its bubble list, so the header is
 * set first and bubbles are appended with SaveBubbleInfo afterwards; bubbles saved before the call
 * are lost.
 */
#include "game/data/levels/level_data.hpp"

namespace Test_Version {

void LevelData::InitLevelInfo(int levelIdValue, int gameModeValue, int gameLevelValue, int shootStepValue,
                              int pixieCntValue, int rescueCntValue, int chargeStepValue,
                              const std::vector<int>& guideStepValue, int maxRowValue, int maxColValue) {
  levelId = levelIdValue;
  gameMode = gameModeValue;
  gameLevel = gameLevelValue;
  shootStep = shootStepValue;
  pixieCnt = pixieCntValue;
  rescueCnt = rescueCntValue;
  chargeStep = chargeStepValue;
  guideStep = guideStepValue;
  maxRow = maxRowValue;
  maxCol = maxColValue;
  bubbles.clear();
}

} // namespace Test_Version
