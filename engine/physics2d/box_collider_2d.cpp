#include "engine/physics2d/box_collider_2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.hpp"

namespace engine {

BoxCollider2D::Frame BoxCollider2D::WorldFrame() const {
  const Transform* t = transform();
  Frame frame;
  frame.centre = WorldCentre();
  // The right axis as seen in the plane: a y turn of 180 degrees mirrors it, which a
  // symmetric box does not notice.
  frame.axisX = t->TransformDirection(Vector3::right()).xy().normalized();
  if (frame.axisX == Vector2::zero()) frame.axisX = Vector2::right();
  frame.axisY = {-frame.axisX.y, frame.axisX.x};
  const Vector3 scale = t->lossyScale();
  frame.half = {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
  return frame;
}

bool BoxCollider2D::OverlapCircle(Vector2 centre, float radius) const {
  const Frame f = WorldFrame();
  const Vector2 local = f.ToLocal(centre);
  const Vector2 nearest{std::clamp(local.x, -f.half.x, f.half.x), std::clamp(local.y, -f.half.y, f.half.y)};
  return radius >= 0.0f && (local - nearest).sqrMagnitude() <= radius * radius;
}

bool BoxCollider2D::Contains(Vector2 point, float tolerance) const {
  const Frame f = WorldFrame();
  const Vector2 local = f.ToLocal(point);
  return std::abs(local.x) <= f.half.x + tolerance && std::abs(local.y) <= f.half.y + tolerance;
}

std::optional<RayContact> BoxCollider2D::CastRay(Vector2 origin, Vector2 direction, float maxDistance) const {
  const Frame f = WorldFrame();
  const Vector2 o = f.ToLocal(origin);
  const Vector2 d{Vector2::Dot(direction, f.axisX), Vector2::Dot(direction, f.axisY)};
  const float origins[2] = {o.x, o.y};
  const float dirs[2] = {d.x, d.y};
  const float halves[2] = {f.half.x, f.half.y};
  const Vector2 axes[2] = {f.axisX, f.axisY};

  // Slabs: the ray is inside the box between the latest entry and the earliest exit.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector2 normal = -direction;
  for (int i = 0; i < 2; ++i) {
    if (std::abs(dirs[i]) < 1e-9f) {
      if (std::abs(origins[i]) > halves[i]) return std::nullopt;
      continue;
    }
    float near = (-halves[i] - origins[i]) / dirs[i];
    float far = (halves[i] - origins[i]) / dirs[i];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      // Moving along +axis the ray enters through the -axis face.
      normal = dirs[i] > 0.0f ? -axes[i] : axes[i];
    }
    exit = std::min(exit, far);
    if (enter > exit) return std::nullopt;
  }
  if (exit < 0.0f) return std::nullopt;
  if (enter < 0.0f) return RayContact{0.0f, -direction};
  if (enter > maxDistance) return std::nullopt;
  return RayContact{enter, normal};
}

} // namespace engine
