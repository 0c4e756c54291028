#pragma once

#include <array>
#include <string_view>

namespace Test_Version {

// Every bubble type controller by pool key. The factory adds the controller of its key to a
// new copy; a key not listed here makes a colour bubble.
struct BubbleTypeIndexEntry {
  std::string_view poolKey;
  std::string_view controller;
};

inline constexpr std::array<BubbleTypeIndexEntry, 15> kBubbleTypeIndex{{
    {"color", "_TypeColorController"},
    {"coloration", "_TypeColorationController"},
    {"bomb", "_TypeBombController"},
    {"cross", "_TypeCrossController"},
    {"arrow", "_TypeArrowController"},
    {"pumpkin", "_TypePumpkinController"},
    {"eclipse", "_TypeEclipseController"},
    {"thunder", "_TypeThunderController"},
    {"hive", "_TypeHiveController"},
    {"pixie", "_TypePixieController"},
    {"copter", "_TypeCopterController"},
    {"bird egg", "_TypeBirdEggController"},
    {"add step", "_TypeStepController"},
    {"stone", "_TypeStoneController"},
    {"diamond", "_TypeDiamondController"},
}};

// Installs the controller of every listed key: the colour family under "color" and
// "coloration", the colourless types (stone, diamond, bomb, cross, arrow, pumpkin, thunder,
// eclipse, add step) and the creature bubbles (hive, pixie, copter, bird egg).
void RegisterColorTypes();

} // namespace Test_Version
