#pragma once

#include "game/data/timers/base_timer.hpp"

namespace Test_Version {

// Time left of unlimited Thunder boosters; a missing end (-1) completes at once.
class _ThunderInfinityTimer final : public _BaseTimer {
 public:
  _ThunderInfinityTimer() = default;

 protected:
  double getSurplusTime() override;
};

} // namespace Test_Version
