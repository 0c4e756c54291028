/*
 * Turns a list of points into segments, cuts those into measured pieces, and maps a travelled
 * distance back to a point. The constructor lays the pieces end to end, adding up length_ as it
 * goes. PointAt relies on that rising order to find its piece by binary search.
 */
#include "engine/tween/tween_path.hpp"

#include <algorithm>
#include <string>

#include "engine/util/log.hpp"

namespace engine {

TweenPath::TweenPath(Vector3 start, const std::vector<Vector3>& points, PathType type) : start_(start) {
  Vector3 from = start;
  if (type == PathType::Linear) {
    for (Vector3 to : points) {
      segments_.push_back({from, from, to, to, false});
      from = to;
    }
  } else {
    if (points.size() % 3 != 0) {
      Log::Error("a Bezier path takes points in threes (end, first control, second control); " +
                 std::to_string(points.size() % 3) + " left over were dropped");
    }
    // Only full groups pass the test: with 7 points, i takes 0 and 3, and the point at index 6 is
    // dropped.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
      segments_.push_back({from, points[i + 1], points[i + 2], points[i], true});
      from = points[i];
    }
  }
  for (std::size_t s = 0; s < segments_.size(); ++s) {
    const Segment& segment = segments_[s];
    int pieces = segment.curved ? kResolution : 1;
    for (int k = 0; k < pieces; ++k) {
      Piece piece;
      piece.segment = s;
      piece.t0 = static_cast<float>(k) / static_cast<float>(pieces);
      piece.t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
      piece.start = length_;
      piece.length = Vector3::Distance(segment.At(piece.t0), segment.At(piece.t1));
      length_ += piece.length;
      pieces_.push_back(piece);
    }
  }
}

Vector3 TweenPath::Segment::At(float t) const {
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  if (!curved) return Vector3::Lerp(from, to, t);
  float u = 1.0f - t;
  return from * (u * u * u) + control1 * (3.0f * u * u * t) + control2 * (3.0f * u * t * t) + to * (t * t * t);
}

Vector3 TweenPath::PointAt(double distance) const {
  if (pieces_.empty()) return start_;
  if (distance >= length_) return segments_.back().to;
  if (distance <= 0.0) return start_;
  // The last piece that begins at or before the distance.
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), distance,
                             [](double d, const Piece& piece) { return d < piece.start; });
  // Stepping back is valid because the distance is above 0 here and the first piece starts at 0,
  // so the search cannot return the beginning.
  const Piece& piece = *(it - 1);
  double f = piece.length > 0.0 ? (distance - piece.start) / piece.length : 0.0;
  // On straight segments of length 2 and 4, distance 3 falls in the second: f is (3 - 2) / 4, so t
  // is 0.25.
  float t = piece.t0 + static_cast<float>(f) * (piece.t1 - piece.t0);
  return segments_[piece.segment].At(t);
}

} // namespace engine
