#pragma once

#include "engine/math/vector.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// What the buttons, the introduction popup and its mask show of one in-level booster.
struct GamingPropInfo {
  PropType propType = PropType::Null;
  const char* memberName = "";  // the PropType member's name, as preference keys spell it
  const char* unlockText = "";
  int unlockLevel = 0;  // the level number shown, level index + 1
  const char* name = "";
  const char* description = "";
  int spriteEntry = 0;
  // Where the booster's button sits: x from the canvas centre, y above the canvas bottom.
  engine::Vector2 guidePosition;
};

inline constexpr GamingPropInfo kGamingPropInfos[] = {
    {PropType::Rocket, "Rocket", "Lv.23", 23, "Rocket", "<line-height=60%>Blast Bubble in its way", 0,
     {-239.0f, 384.0f}},
    {PropType::Missile, "Missile", "Lv.28", 28, "Missile", "<line-height=60%>Blast all Bubbles in one row", 1,
     {-423.0f, 384.0f}},
    {PropType::Bang, "Bang", "Lv.18", 18, "Big Bang", "<line-height=60%>Blast Bubbles in the range of 2 circles", 2,
     {239.0f, 384.0f}},
    {PropType::Rainbow, "Rainbow", "Lv.33", 33, "Rainbow",
     "<line-height=60%>Can pair with Bubbles of any color and blast them", 3, {423.0f, 384.0f}},
};

// nullptr for anything but one of the four in-level boosters.
inline const GamingPropInfo* FindGamingPropInfo(PropType propType) {
  for (const GamingPropInfo& info : kGamingPropInfos) {
    if (info.propType == propType) return &info;
  }
  return nullptr;
}

} // namespace Test_Version
