#pragma once

#include "game/data/timers/base_timer.hpp"

namespace Test_Version {

// Time left of unlimited Pixie boosters; a missing end (-1) completes at once.
class _PixieInfinityTimer final : public _BaseTimer {
 public:
  _PixieInfinityTimer() = default;

 protected:
  double getSurplusTime() override;
};

} // namespace Test_Version
