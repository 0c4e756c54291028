#pragma once

#include <optional>
#include <vector>

namespace Test_Version {

// One cell of a level file. The state keeps the file's form: its low 16 bits in reversed order.
struct BubbleInfo {
  BubbleInfo() = default;
  BubbleInfo(int xValue, int yValue) : x(xValue), y(yValue) {}

  int x = 0;  // column
  int y = 0;  // row, 0 at the top
  int type = 0;
  int color = 0;
  int state = 0;

  bool operator==(const BubbleInfo&) const = default;
};

// One second-generation level as its file gives it; absent keys stay zero.
struct LevelConf {
  int id = 0;
  int mode = 0;
  int difficult = 0;
  int stepCnt = 0;
  int targetScore = 0;
  std::optional<std::vector<int>> guideSteps;
  int colorMask = 0;
  std::vector<BubbleInfo> stageInfo;

  bool operator==(const LevelConf&) const = default;
};

} // namespace Test_Version
