/*
 * Each NextDelta call sleeps off what is left of one frame since the previous call, then reads the
 * clock again, so a late wake-up counts in the reported time.
 */
#include "engine/raster/frame_pacer.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer()
    : FramePacer(
          [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

int FramePacer::EffectiveRate(int targetFrameRate) {
  return targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
}

double FramePacer::NextDelta(int targetFrameRate) {
  double frame = 1.0 / EffectiveRate(targetFrameRate);
  if (!started_) {
    started_ = true;
    last_ = now_();
    return frame;
  }
  double elapsed = now_() - last_;
  if (elapsed < frame) {
    sleep_(frame - elapsed);
  }
  // Read anew after the wait: at 60 a second, a call 10 ms after the last sleeps about 6.7 ms and
  // returns about 0.0167.
  double now = now_();
  double delta = std::clamp(now - last_, 0.0, kMaxDelta);
  last_ = now;
  return delta;
}

} // namespace engine
