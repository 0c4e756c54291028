/*
 * Keeps one process-wide record of frame times behind the static getters. BeginFrame adds each
 * step to the running totals, both raw and multiplied by the scale, so a changed scale affects
 * only later frames. Time since level load is the scaled total less a mark, so MarkLevelLoaded
 * just moves the mark.
 */
#include "engine/time/time.hpp"

#include <algorithm>

#include "engine/util/process_static.hpp"

namespace engine {
namespace {

struct TimeState {
  double time = 0.0;
  float delta = 0.0f;
  double unscaledTime = 0.0;
  float unscaledDelta = 0.0f;
  double realtime = 0.0;
  double levelLoadTime = 0.0;
  std::int64_t frame = 0;
  float scale = 1.0f;
  bool inFrame = false;
};

TimeState& State() { return ProcessStatic<TimeState>(ResetStep::Time, &Time::Reset); }

} // namespace

double Time::time() { return State().time; }
float Time::deltaTime() { return State().delta; }
double Time::unscaledTime() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
double Time::realtimeSinceStartup() { return State().realtime; }
double Time::timeSinceLevelLoad() { return State().time - State().levelLoadTime; }
std::int64_t Time::frameCount() { return State().frame; }
float Time::timeScale() { return State().scale; }
void Time::SetTimeScale(float scale) { State().scale = std::max(0.0f, scale); }
bool Time::inFrame() { return State().inFrame; }

void Time::BeginFrame(double unscaledDelta) {
  TimeState& s = State();
  // Negative steps count as zero; as the scale can't be negative either, no total runs backward.
  unscaledDelta = std::max(0.0, unscaledDelta);
  ++s.frame;
  s.unscaledDelta = static_cast<float>(unscaledDelta);
  // A step of 0.02 at scale 0.5 gives a delta of 0.01.
  s.delta = static_cast<float>(unscaledDelta * s.scale);
  s.unscaledTime += unscaledDelta;
  s.realtime += unscaledDelta;
  s.time += unscaledDelta * s.scale;
}

void Time::SetInFrame(bool inFrame) { State().inFrame = inFrame; }

void Time::MarkLevelLoaded() { State().levelLoadTime = State().time; }

void Time::Reset() { State() = TimeState{}; }

} // namespace engine
