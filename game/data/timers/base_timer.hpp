#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/data/timers/display_set.hpp"
#include "game/data/timers/i_time_display.hpp"

namespace Test_Version {

// One named countdown on its own scene object. It runs while a display is registered and
// recomputes the time left from saved stamps whenever it starts, so it survives pauses and
// restarts. On completion every display is told once and then forgotten.
class _BaseTimer : public engine::Component {
 public:
  static constexpr double _checkDeltaTime = 0.2;

  // Registers the display once; starts the countdown when it is idle, even for a display
  // already registered. A countdown already due completes inside this call.
  void InovkeTimer(_ITimeDisplay* timeDisplay);
  void StopTimer(_ITimeDisplay* timeDisplay);

  void startTiming();
  void endTiming();

  bool isTiming() const { return isTiming_; }

 protected:
  _BaseTimer() = default;

  // Seconds left now.
  virtual double getSurplusTime() = 0;

  void OnDisable() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  engine::Routine timing(double surplusSeconds);

  bool isTiming_ = false;
  bool completing_ = false;  // the displays are being told of the completion
  engine::RoutineHandle timingProgress;
  DisplaySet<_ITimeDisplay> timeDisplaySet;
};

} // namespace Test_Version
