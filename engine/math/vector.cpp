/*
 * Measures angles between 2D vectors and prints vectors and colours; SignedAngle takes its size
 * from Angle and its sign from the cross product.
 */
#include "engine/math/vector.hpp"

#include <algorithm>
#include <numbers>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // Right to up gives +90 and up to right -90; exactly opposite directions have a cross product of
  // 0 and so give +180.
  float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
  return Angle(from, to) * sign;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace engine
