#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

enum class PathType {
  Linear,       // straight segments through the points
  CubicBezier,  // per segment three points: its end, its first control, its second control
};

// A path from a start point through given points, measured so that it can be travelled at
// constant speed: a curved segment is measured in kResolution straight pieces.
class TweenPath final {
 public:
  static constexpr int kResolution = 10;

  TweenPath() = default;
  // With CubicBezier, points that do not fill a last group of three are dropped with an error line.
  TweenPath(Vector3 start, const std::vector<Vector3>& points, PathType type);

  double length() const { return length_; }
  // The point this far along the path; clamped to its ends.
  Vector3 PointAt(double distance) const;

 private:
  struct Segment {
    Vector3 from;
    Vector3 control1;
    Vector3 control2;
    Vector3 to;
    bool curved = false;
    Vector3 At(float t) const;
  };
  struct Piece {
    std::size_t segment = 0;
    float t0 = 0.0f;
    float t1 = 1.0f;
    double start = 0.0;  // distance along the path where the piece begins
    double length = 0.0;
  };

  Vector3 start_;
  std::vector<Segment> segments_;
  std::vector<Piece> pieces_;
  double length_ = 0.0;
};

} // namespace engine
