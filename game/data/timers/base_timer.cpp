#include "game/data/timers/base_timer.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "engine/time/time.hpp"
#include "engine/util/log.hpp"

namespace Test_Version {

void _BaseTimer::InovkeTimer(_ITimeDisplay* timeDisplay) {
  if (timeDisplay == nullptr) return;
  timeDisplaySet.Add(timeDisplay);
  if (!isTiming_) startTiming();
}

void _BaseTimer::StopTimer(_ITimeDisplay* timeDisplay) {
  if (!timeDisplaySet.Remove(timeDisplay)) return;
  // While completing, the routine itself forgets everyone; stopping it here would let a
  // display's handler start a nested countdown.
  if (isTiming_ && !completing_ && timeDisplaySet.empty()) endTiming();
}

void _BaseTimer::startTiming() {
  // A disabled countdown cannot run its routine; it stays idle instead of looking busy.
  if (!isActiveAndEnabled()) return;
  // Marked before the start: a countdown already due completes inside StartCoroutine.
  isTiming_ = true;
  timingProgress = StartCoroutine(timing(getSurplusTime()));
}

void _BaseTimer::endTiming() {
  if (timingProgress.IsRunning()) StopCoroutine(timingProgress);
  timingProgress = {};
  isTiming_ = false;
}

void _BaseTimer::OnDisable() {
  // The engine ends a disabled component's routines.
  isTiming_ = false;
  timingProgress = {};
}

void _BaseTimer::OnApplicationPause(bool pauseStatus) {
  if (timeDisplaySet.empty()) return;
  engine::Log::Info(std::string("pause Status: ") + (pauseStatus ? "True" : "False"));
  if (pauseStatus) {
    endTiming();
  } else if (!isTiming_) {
    startTiming();
  }
}

engine::Routine _BaseTimer::timing(double surplusSeconds) {
  double lastShown = std::numeric_limits<double>::max();
  while (surplusSeconds > 0) {
    surplusSeconds -= engine::Time::deltaTime();
    if (lastShown - surplusSeconds > _checkDeltaTime) {
      lastShown = surplusSeconds;
      const double shown = std::ceil(surplusSeconds);
      timeDisplaySet.ForEach([shown](_ITimeDisplay* d) { d->DisplaySurplusTime(shown); });
    }
    co_await engine::NextFrame{};
  }
  // Still marked running while the displays hear of it, so one that registers again from
  // its handler does not start a second countdown inside this one; all are forgotten after.
  completing_ = true;
  timeDisplaySet.ForEach([](_ITimeDisplay* d) { d->CompleteTiming(); });
  completing_ = false;
  isTiming_ = false;
  timingProgress = {};
  timeDisplaySet.Clear();
}

} // namespace Test_Version
