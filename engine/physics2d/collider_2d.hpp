#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// Where a ray from outside a shape first meets its boundary.
struct RayContact {
  float distance = 0.0f;
  Vector2 normal;  // unit, facing the ray
};

// Base of the 2D shapes that ray casts and overlap queries test. Each shape reads its
// transform at query time (the stage scrolls), so nothing is cached. Only colliders that are
// enabled, on objects active in the hierarchy and not destroyed take part in the queries; the
// tag and layer are those of the game object.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // In the object's local space, before scale and rotation.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  int layer() const;

  // World-space tests at this moment. Points on the boundary are inside.
  bool OverlapPoint(Vector2 point) const { return Contains(point, 0.0f); }
  virtual bool OverlapCircle(Vector2 centre, float radius) const = 0;
  // Whether the point lies inside or within `tolerance` of the shape.
  virtual bool Contains(Vector2 point, float tolerance) const = 0;
  // First entry into the shape of the ray origin + t * direction, 0 <= t <= maxDistance, for an
  // origin outside the shape; direction is a unit vector. Callers test Contains first.
  virtual std::optional<RayContact> CastRay(Vector2 origin, Vector2 direction, float maxDistance) const = 0;

  // Every collider alive, enabled or not, in creation order (the queries' walk).
  static const std::vector<Collider2D*>& all();

 protected:
  Collider2D();

  // The offset as a world point.
  Vector2 WorldCentre() const;

 private:
  Vector2 offset_;
};

} // namespace engine
