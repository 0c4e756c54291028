#pragma once

#include "game/data/constants/game_enums.hpp"

// Which overlays go with a bubble when it is erased, as ints for comparing whole state masks.
// Level play and the level checker read the same rules from here.
namespace Test_Version::EraseRules {

inline constexpr int kCobweb = static_cast<int>(StateType::cobweb);
inline constexpr int kFreeze = static_cast<int>(StateType::freeze);
inline constexpr int kBat = static_cast<int>(StateType::bat);
inline constexpr int kGolemOff = static_cast<int>(StateType::golem_off);
inline constexpr int kGolemOn = static_cast<int>(StateType::golem_on);
inline constexpr int kDualVine = static_cast<int>(StateType::dual_vine);
inline constexpr int kVine = static_cast<int>(StateType::vine);

// The states a match or a hit takes along with the bubble.
constexpr bool TakenAlong(int mask) {
  return mask == kCobweb || mask == kBat || mask == kGolemOn || mask == (kCobweb | kGolemOn) ||
         mask == (kBat | kGolemOn);
}

// Freeze alone or with a state it may share a bubble with: an edge effect thaws it.
constexpr bool ThawsAtEdge(int mask) {
  return mask == kFreeze || mask == (kFreeze | kCobweb) || mask == (kFreeze | kBat) ||
         mask == (kFreeze | kGolemOff) || mask == (kFreeze | kGolemOn);
}

} // namespace Test_Version::EraseRules
