#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace QORVCurve {

// Points along arithmetic and logarithmic spirals that wind from a start to an end point.
// Every call returns a new array of step + 1 points; nothing is kept between calls.
class Spiral final {
 public:
  Spiral() = delete;

  // The spiral in its own plane (z 0), centred on the origin, ending at (|end - start|, 0)
  // for a whole number of periods.
  static std::vector<engine::Vector3> arithmeticSpiral(engine::Vector3 start, engine::Vector3 end,
                                                       float periods, int step);
  static std::vector<engine::Vector3> ArithmeticSpiral(engine::Vector3 start, engine::Vector3 end,
                                                       float periods, int step, engine::Vector3 yAxis,
                                                       bool reversePath);

  static std::vector<engine::Vector3> LogarithmicSpiralNormal(engine::Vector3 start, engine::Vector3 end,
                                                              float k, float periods, int step);
  static std::vector<engine::Vector3> LogarithmicSpiral(engine::Vector3 start, engine::Vector3 end, float k,
                                                        float periods, int step, engine::Vector3 yAxis,
                                                        bool reversePath);

  static std::vector<engine::Vector3> reverse(const std::vector<engine::Vector3>& points);
};

} // namespace QORVCurve
