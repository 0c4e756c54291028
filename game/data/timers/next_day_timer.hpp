#pragma once

#include "game/data/timers/base_timer.hpp"

namespace Test_Version {

// Seconds to the next local midnight.
class _NextDayTimer final : public _BaseTimer {
 public:
  _NextDayTimer() = default;

 protected:
  double getSurplusTime() override;
};

} // namespace Test_Version
