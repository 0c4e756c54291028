#pragma once

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// One generated bubble; pool entries use -1 for the cell and the info code.
struct BubbleData {
  BubbleData() = default;
  BubbleData(int rowValue, int colValue, int infoCodeValue, BubbleType bubbleTypeValue,
             BubbleColor bubbleColorValue, int stateCodeValue, int otherParamValue)
      : row(rowValue), col(colValue), infoCode(infoCodeValue), bubbleType(bubbleTypeValue),
        bubbleColor(bubbleColorValue), stateCode(stateCodeValue), otherParam(otherParamValue) {}

  int row = -1;
  int col = -1;
  int infoCode = -1;
  BubbleType bubbleType = BubbleType::Color;
  BubbleColor bubbleColor = BubbleColor::Null;
  // State bits in the level files' reversed-bit form.
  int stateCode = 0;
  // Arrow direction (0 left .. 3 right) for an arrow bubble, else -1.
  int otherParam = -1;

  bool operator==(const BubbleData&) const = default;
};

} // namespace Test_Version
