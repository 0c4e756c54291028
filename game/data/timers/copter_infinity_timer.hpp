#pragma once

#include "game/data/timers/base_timer.hpp"

namespace Test_Version {

// Time left of unlimited Copter boosters; a missing end (-1) completes at once.
class _CopterInfinityTimer final : public _BaseTimer {
 public:
  _CopterInfinityTimer() = default;

 protected:
  double getSurplusTime() override;
};

} // namespace Test_Version
