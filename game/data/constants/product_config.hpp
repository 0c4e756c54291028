#pragma once

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// A shop product's contents as configured in the editor. The shop's bundles carry their
// contents in their own code, so nothing reads it yet.
struct _ProductConfig {
  int coinsCnt = 0;
  PropType gamingPropMask = PropType::Null;
  int gamingPropCnt = 0;
  PropType prepPropMask = PropType::Null;
  int propInfinityTime = 0;
};

} // namespace Test_Version
