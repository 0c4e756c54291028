/*
 * Turns linear progress into eased progress, cutting off both ends before the curves so that
 * rounding in sine and cosine can't leave a finished tween short of its end.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {

float EaseValue(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * std::numbers::pi_v<float>));
    case Ease::InQuart: return t * t * t * t;
    case Ease::InOutQuart: {
      // Both halves give 0.5 at the middle: 8 * 0.0625.
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 8.0f * u * u * u * u;
    }
  }
  return t;
}

} // namespace engine
