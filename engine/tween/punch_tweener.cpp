/*
 * Adds a fading sine share of the punch to the value read in Begin. The share is zero at both
 * ends, so the last evaluation writes the start value back.
 */
#include "engine/tween/punch_tweener.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

PunchTweener::PunchTweener(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                           float elasticity)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

float PunchTweener::Envelope(float p, int swings, float elasticity) {
  if (p <= 0.0f || p >= 1.0f) return 0.0f;
  float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * p);
  if (wave < 0.0f) wave *= elasticity;
  // With 2 swings and elasticity 0.5, p = 0.75 gives a wave of -1, halved to -0.5, then faded to
  // -0.125.
  return wave * (1.0f - p);
}

void PunchTweener::Begin() {
  start_ = getter_();
  swings_ = std::max(1, static_cast<int>(std::lround(vibrato_ * duration())));
}

void PunchTweener::Evaluate(double time, bool) {
  setter_(start_ + punch_ * Envelope(Progress(time), swings_, elasticity_));
}

} // namespace engine
