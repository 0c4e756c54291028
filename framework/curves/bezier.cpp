/*
 * Evaluates cubic Bezier curves as weighted sums of four points; the path function calls the point
 * function once for each evenly spaced t.
 */
#include "framework/curves/bezier.hpp"

#include <cstddef>

namespace QORVCurve {

engine::Vector3 Bezier::BezierRank3Lerp(engine::Vector3 start, engine::Vector3 end, engine::Vector3 p1,
                                        engine::Vector3 p2, float t) {
  const float s = 1.0f - t;
  // The four weights sum to 1; at t 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return start * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) + end * (t * t * t);
}

std::vector<engine::Vector3> Bezier::BezierRank3Path(engine::Vector3 start, engine::Vector3 end,
                                                     engine::Vector3 p1, engine::Vector3 p2, int step) {
  if (step < 0) return {};
  // Returns early because i / step below would be 0 / 0.
  if (step == 0) return {start};
  std::vector<engine::Vector3> points(static_cast<std::size_t>(step) + 1);
  for (int i = 0; i <= step; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(step);
    points[static_cast<std::size_t>(i)] = BezierRank3Lerp(start, end, p1, p2, t);
  }
  return points;
}

} // namespace QORVCurve
