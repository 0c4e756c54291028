#pragma once

#include <functional>

namespace engine {

// Keeps a window's frames to the target rate and measures them: before each frame it waits
// out what is left of the previous frame's share, then reports the real seconds that passed.
// The clock and the wait are injected so the rule can be checked without real time.
class FramePacer {
 public:
  // Longest frame reported: a stall (a dragged window, a debugger) must not make the game
  // jump ahead.
  static constexpr double kMaxDelta = 0.1;
  static constexpr int kDefaultFrameRate = 60;

  using Now = std::function<double()>;         // seconds on a steady clock
  using Sleep = std::function<void(double)>;   // waits about this many seconds

  // The steady clock and a real sleep.
  FramePacer();
  FramePacer(Now now, Sleep sleep);

  // Frames per second a target rate stands for: the rate, or 60 when it is not above 0.
  static int EffectiveRate(int targetFrameRate);

  // Waits until a frame at this rate has passed since the previous call, then returns the
  // seconds since that call, at most kMaxDelta. The first call returns one frame's length.
  double NextDelta(int targetFrameRate);

 private:
  Now now_;
  Sleep sleep_;
  bool started_ = false;
  double last_ = 0.0;
};

} // namespace engine
