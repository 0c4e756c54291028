#include "framework/curves/spiral.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace QORVCurve {
namespace {

using engine::Vector3;

constexpr float kPi = 3.1415927f;

// Clamped so a huge or NaN period count cannot overflow the conversion.
float CeilAsInteger(float periods) {
  if (std::isnan(periods)) return 0.0f;
  const float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
  return static_cast<float>(static_cast<int>(std::clamp(std::ceil(periods), -limit, limit)));
}

// The angles both spirals share: they end on a whole turn, so a whole number of periods
// starts at angle 0.
struct Winding {
  float distance;  // D
  float sweep;     // P
  float startAngle;
  float angleStep;

  Winding(Vector3 start, Vector3 end, float periods, int step)
      : distance((end - start).magnitude()),
        sweep(2.0f * kPi * periods),
        startAngle(2.0f * kPi * CeilAsInteger(periods) - sweep),
        angleStep(sweep / static_cast<float>(step)) {}

  float Angle(int i) const { return startAngle + angleStep * static_cast<float>(i); }
};

std::vector<Vector3> Origins(int step) {
  return std::vector<Vector3>(static_cast<std::size_t>(std::max(step, -1) + 1));
}

Vector3 Polar(float radius, float angle) {
  if (!std::isfinite(radius) || !std::isfinite(angle)) return {};
  return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

// Maps the spiral's plane onto the line from start to end: x along it, y across it.
std::vector<Vector3> Place(const std::vector<Vector3>& planar, Vector3 start, Vector3 end, Vector3 yAxis,
                           bool reversePath) {
  const Vector3 d = end - start;
  const Vector3 a = Vector3::Cross(yAxis, d).normalized();
  const Vector3 b = Vector3::Cross(a, d).normalized();
  const Vector3 u = d.normalized();
  std::vector<Vector3> world;
  world.reserve(planar.size());
  for (const Vector3& p : planar) world.push_back(start + u * p.x + b * p.y);
  return reversePath ? Spiral::reverse(world) : world;
}

} // namespace

std::vector<Vector3> Spiral::arithmeticSpiral(Vector3 start, Vector3 end, float periods, int step) {
  std::vector<Vector3> points = Origins(step);
  if (step <= 0) return points;
  const Winding w(start, end, periods, step);
  const float h = w.distance / w.sweep;
  // No turn to wind over (periods 0): every point stays at the centre.
  if (!std::isfinite(h)) return points;
  for (int i = 0; i <= step; ++i) {
    const float angle = w.Angle(i);
    points[static_cast<std::size_t>(i)] = Polar(h * angle, angle);
  }
  return points;
}

std::vector<Vector3> Spiral::ArithmeticSpiral(Vector3 start, Vector3 end, float periods, int step, Vector3 yAxis,
                                              bool reversePath) {
  return Place(arithmeticSpiral(start, end, periods, step), start, end, yAxis, reversePath);
}

std::vector<Vector3> Spiral::LogarithmicSpiralNormal(Vector3 start, Vector3 end, float k, float periods,
                                                     int step) {
  std::vector<Vector3> points = Origins(step);
  if (step <= 0) return points;
  const Winding w(start, end, periods, step);
  if (w.sweep == 0.0f) return points;
  const float denominator = std::exp(k * w.sweep) - 1.0f;
  const float a = w.distance / denominator;
  // k = 0 divides by zero, and a growth too steep for float overflows; the radius then grows
  // evenly from 0 to D, the curve's limit as k approaches 0, so the ends still hold.
  const bool even = denominator == 0.0f || !std::isfinite(denominator) || !std::isfinite(a);
  for (int i = 0; i <= step; ++i) {
    const float angle = w.Angle(i);
    const float turned = angle - w.startAngle;
    const float radius = even ? w.distance * turned / w.sweep : a * (std::exp(k * turned) - 1.0f);
    points[static_cast<std::size_t>(i)] = Polar(radius, angle);
  }
  return points;
}

std::vector<Vector3> Spiral::LogarithmicSpiral(Vector3 start, Vector3 end, float k, float periods, int step,
                                               Vector3 yAxis, bool reversePath) {
  return Place(LogarithmicSpiralNormal(start, end, k, periods, step), start, end, yAxis, reversePath);
}

std::vector<Vector3> Spiral::reverse(const std::vector<Vector3>& points) {
  return std::vector<Vector3>(points.rbegin(), points.rend());
}

} // namespace QORVCurve
