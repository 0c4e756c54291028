/*
 * Treats a chain of world-space segments as a shape without thickness. The queries rebuild the
 * points from the transform, then walk neighbouring pairs; an overlap test stops at the first
 * segment close enough, while a ray goes through them all and keeps the nearest contact.
 */
#include "engine/physics2d/edge_collider_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 e = b - a;
  const float len2 = e.sqrMagnitude();
  float s = len2 > 0.0f ? Vector2::Dot(p - a, e) / len2 : 0.0f;
  // Clamping keeps the nearest point on the segment: for p (3, 1) and a segment from (0, 0) to (2,
  // 0), s = 1.5 becomes 1 and the squared distance is 2.
  s = std::clamp(s, 0.0f, 1.0f);
  return (p - (a + e * s)).sqrMagnitude();
}

} // namespace

std::vector<Vector2> EdgeCollider2D::worldPoints() const {
  std::vector<Vector2> out;
  out.reserve(points_.size());
  const Transform* t = transform();
  for (Vector2 p : points_) out.push_back(t->TransformPoint(Vector3(p + offset())).xy());
  return out;
}

bool EdgeCollider2D::OverlapCircle(Vector2 centre, float radius) const {
  if (radius < 0.0f) return false;
  const std::vector<Vector2> w = worldPoints();
  for (std::size_t i = 1; i < w.size(); ++i) {
    if (SqrDistanceToSegment(centre, w[i - 1], w[i]) <= radius * radius) return true;
  }
  return false;
}

bool EdgeCollider2D::Contains(Vector2 point, float tolerance) const { return OverlapCircle(point, tolerance); }

std::optional<RayContact> EdgeCollider2D::CastRay(Vector2 origin, Vector2 direction, float maxDistance) const {
  const std::vector<Vector2> w = worldPoints();
  std::optional<RayContact> best;
  // A little slack at the segment ends so a ray cannot slip through the joint of two segments.
  constexpr float kEndSlack = 1e-6f;
  for (std::size_t i = 1; i < w.size(); ++i) {
    const Vector2 a = w[i - 1];
    const Vector2 e = w[i] - a;
    const float length = e.magnitude();
    if (length <= 0.0f) continue;
    const Vector2 toStart = a - origin;
    // Solves origin + t * direction = a + s * e, with t along the ray and s along the segment.
    // Going up from (0, 0) towards the segment from (-1, 3) to (3, 3), denom = -4, t = 3 and s =
    // 0.25.
    const float denom = Cross(direction, e);
    float t = 0.0f;
    Vector2 normal;
    // denom grows with the segment's length, so the limit does too; this makes it a test of the
    // angle alone.
    if (std::abs(denom) <= 1e-7f * length) {
      // Parallel: only a ray running along the segment meets it, first at its nearer end.
      if (std::abs(Cross(toStart, direction)) > 1e-5f * std::max(1.0f, length)) continue;
      const float ta = Vector2::Dot(toStart, direction);
      const float tb = Vector2::Dot(w[i] - origin, direction);
      if (std::max(ta, tb) < 0.0f) continue;
      t = std::max(0.0f, std::min(ta, tb));
      normal = -direction;
    } else {
      t = Cross(toStart, e) / denom;
      const float s = Cross(toStart, direction) / denom;
      if (t < 0.0f || s < -kEndSlack || s > 1.0f + kEndSlack) continue;
      normal = Vector2{-e.y, e.x} / length;
      // A segment can be hit from either side, so the normal is turned to face the ray.
      if (Vector2::Dot(normal, direction) > 0.0f) normal = -normal;
    }
    if (t > maxDistance) continue;
    if (!best || t < best->distance) best = RayContact{t, normal};
  }
  return best;
}

} // namespace engine
