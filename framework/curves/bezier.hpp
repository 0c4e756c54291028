#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace QORVCurve {

// Cubic Bezier curves given by their ends and two control points.
class Bezier final {
 public:
  Bezier() = delete;

  static engine::Vector3 BezierRank3Lerp(engine::Vector3 start, engine::Vector3 end, engine::Vector3 p1,
                                         engine::Vector3 p2, float t);
  // step + 1 points at t = i / step; one point (the start) for step 0, none for a negative step.
  static std::vector<engine::Vector3> BezierRank3Path(engine::Vector3 start, engine::Vector3 end,
                                                      engine::Vector3 p1, engine::Vector3 p2, int step);
};

} // namespace QORVCurve
