/*
 * Stores a polyline's points and answers queries by index or by a fraction t along the line. Index
 * access is bounds-checked and logs an error instead of failing, and world lookups pass through
 * the same check before the transform is applied. Width and colour blend linearly between the two
 * ends, while simplification replaces the stored points with a subset in the same order.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/transform.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Distance from p to the segment a-b (to a itself when the segment has no length).
float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float lengthSquared = ab.sqrMagnitude();
  if (lengthSquared <= 0.0f) return Vector3::Distance(p, a);
  // Clamping keeps the nearest point on the segment: for a = (0,0,0), b = (10,0,0) and p =
  // (13,4,0), t is 130 / 100 = 1.3, becomes 1, and the distance is 5 rather than 4.
  float t = std::clamp(Vector3::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
  return Vector3::Distance(p, a + ab * t);
}

void LogOutOfRange(const char* what, std::size_t index, std::size_t count) {
  Log::Error(std::string("LineRenderer.") + what + ": index " + std::to_string(index) + " out of range (" +
             std::to_string(count) + " points)");
}

} // namespace

void LineRenderer::SetPosition(std::size_t index, Vector3 position) {
  if (index >= positions_.size()) {
    LogOutOfRange("SetPosition", index, positions_.size());
    return;
  }
  positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(std::size_t index) const {
  if (index >= positions_.size()) {
    LogOutOfRange("GetPosition", index, positions_.size());
    return {};
  }
  return positions_[index];
}

Vector3 LineRenderer::WorldPosition(std::size_t index) const {
  // A bad index is logged and gives the origin, which is still transformed when the points are
  // local.
  Vector3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform()->TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // Widths 1 and 3 with multiplier 2 give (1 + 2 * 0.5) * 2 = 4 at t = 0.5.
  return (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor_, endColor_, std::clamp(t, 0.0f, 1.0f)); }

void LineRenderer::Simplify(float tolerance) {
  const std::size_t n = positions_.size();
  if (n < 3) return;
  std::vector<bool> keep(n, false);
  keep.front() = true;
  keep.back() = true;
  // Spans still to split, on a stack rather than by recursion: long aim paths stay shallow.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
  while (!spans.empty()) {
    auto [first, last] = spans.back();
    spans.pop_back();
    // Starting below zero lets even a point at distance 0 be picked, so a span with inner points
    // moves farthestIndex off first.
    float farthest = -1.0f;
    std::size_t farthestIndex = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      float d = DistanceToSegment(positions_[i], positions_[first], positions_[last]);
      if (d > farthest) {
        farthest = d;
        farthestIndex = i;
      }
    }
    // With tolerance 0.2, the middle of (0,0,0), (1,0.1,0), (2,0,0) is 0.1 off and stays unmarked,
    // as does everything else inside such a span.
    if (farthestIndex == first || farthest <= tolerance) continue;
    keep[farthestIndex] = true;
    spans.emplace_back(first, farthestIndex);
    spans.emplace_back(farthestIndex, last);
  }
  std::vector<Vector3> kept;
  for (std::size_t i = 0; i < n; ++i) {
    if (keep[i]) kept.push_back(positions_[i]);
  }
  positions_ = std::move(kept);
}

} // namespace engine
