#pragma once

namespace Test_Version {

// A life display: registered with _LifeTimerManager while it is shown.
class _ILifeTimeDisplay {
 public:
  virtual ~_ILifeTimeDisplay() = default;

  // -1 means unlimited lives.
  virtual void SetLifeCnt(int lifeCnt) = 0;
  // Seconds left of the running countdown, already rounded up to a whole second.
  virtual void DisplaySurplusTime(double surplusTime) = 0;
  virtual void InfinityTimeBegin() = 0;
  virtual void InfinityTimeOver() = 0;

 protected:
  _ILifeTimeDisplay() = default;
  _ILifeTimeDisplay(const _ILifeTimeDisplay&) = default;
  _ILifeTimeDisplay& operator=(const _ILifeTimeDisplay&) = default;
};

} // namespace Test_Version
