#pragma once

#include <optional>
#include <vector>

#include "game/data/levels/boss_data.hpp"

namespace Test_Version {

// The boss file as written; absent optional keys stay empty or zero.
struct JsonBossData {
  int bossIdx = 0;
  int hitPoint = 0;
  int hurtType = 0;
  std::vector<int> point;  // [row, column, ...]
  std::vector<std::vector<std::vector<int>>> trackPoints;  // per track, [row, column] pairs
  std::vector<int> bubbleColors;  // 1 Red .. 5 Purple
  std::vector<int> bubbleTypes;
  std::vector<double> typesWeight;
  int bubbleStates = 0;  // reversed-bit form
  std::optional<std::vector<double>> statesWeight;
  std::optional<std::vector<int>> attachTypes;
  int attachStates = 0;  // reversed-bit form

  // Expects a record the reader has checked: position and track rows of two numbers,
  // weights that do not all vanish, no more weights than types.
  BossData ToBossData() const;
};

} // namespace Test_Version
