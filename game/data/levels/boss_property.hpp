#pragma once

#include <string>
#include <utility>

namespace Test_Version {

// A boss's name and fighting values; kept for the data format, nothing reads it.
struct BossProperty {
  BossProperty(std::string nameValue, int hpValue, int attackGapValue, int defenceValue)
      : name(std::move(nameValue)), hp(hpValue), attackGap(attackGapValue), defence(defenceValue) {}

  std::string name;
  int hp = 0;
  int attackGap = 0;
  int defence = 0;
};

} // namespace Test_Version
