#pragma once

namespace Test_Version {

// A display of one named countdown: registered with _TimerManager while it shows it.
class _ITimeDisplay {
 public:
  virtual ~_ITimeDisplay() = default;

  // Seconds left, already rounded up to a whole second.
  virtual void DisplaySurplusTime(double surplusTime) = 0;
  // The countdown reached 0; the display has been forgotten and registers again to follow it.
  virtual void CompleteTiming() = 0;

 protected:
  _ITimeDisplay() = default;
  _ITimeDisplay(const _ITimeDisplay&) = default;
  _ITimeDisplay& operator=(const _ITimeDisplay&) = default;
};

} // namespace Test_Version
