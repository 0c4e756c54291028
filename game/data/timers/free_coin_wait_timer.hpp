#pragma once

#include "game/data/timers/base_timer.hpp"

namespace Test_Version {

// The wait until the next daily free-coin claim opens.
class _FreeCoinWaitTimer final : public _BaseTimer {
 public:
  _FreeCoinWaitTimer() = default;

 protected:
  double getSurplusTime() override;
};

} // namespace Test_Version
