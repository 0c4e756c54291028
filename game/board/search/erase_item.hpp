#pragma once

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// An erase request for one cell; equal when the cells are.
struct EraseItem {
  int hashKey = 0;
  EraseType eraseType = EraseType::Null;
  float spreadTime = 0.0f;
  bool operator==(const EraseItem& other) const { return hashKey == other.hashKey; }
};

} // namespace Test_Version
