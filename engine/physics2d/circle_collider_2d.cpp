/*
 * Tests a circle against points, circles and rays, reading centre and radius anew at each call.
 * Overlaps compare squared distances; the ray test solves a quadratic for the first crossing.
 */
#include "engine/physics2d/circle_collider_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {

float CircleCollider2D::worldRadius() const {
  Vector3 scale = transform()->lossyScale();
  // abs keeps a mirrored object's radius positive: radius 0.5 with scale (-2, 1) gives 1.
  return radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
}

bool CircleCollider2D::OverlapCircle(Vector2 centre, float radius) const {
  float reach = worldRadius() + radius;
  // Without the sign test a negative reach would pass once squared.
  return reach >= 0.0f && (centre - worldCentre()).sqrMagnitude() <= reach * reach;
}

bool CircleCollider2D::Contains(Vector2 point, float tolerance) const {
  float reach = worldRadius() + tolerance;
  return reach >= 0.0f && (point - worldCentre()).sqrMagnitude() <= reach * reach;
}

std::optional<RayContact> CircleCollider2D::CastRay(Vector2 origin, Vector2 direction, float maxDistance) const {
  const Vector2 centre = worldCentre();
  const float r = worldRadius();
  if (!(r > 0.0f)) return std::nullopt;
  const Vector2 m = origin - centre;
  const float b = Vector2::Dot(m, direction);
  // With a unit direction, hits satisfy t*t + 2*b*t + c = 0. From (-5, 0) heading (1, 0) at a
  // circle of radius 1 around the origin, b = -5, c = 24, disc = 1 and t = 4.
  const float c = m.sqrMagnitude() - r * r;
  if (c > 0.0f && b > 0.0f) return std::nullopt;  // outside and heading away
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  // Starting inside makes this root negative, so the contact is then at distance 0.
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  Vector2 normal = (origin + direction * t - centre).normalized();
  if (normal == Vector2::zero()) normal = -direction;
  return RayContact{t, normal};
}

} // namespace engine
