#pragma once

#include "engine/physics2d/collider_2d.hpp"

namespace engine {

// A rectangle around the offset, scaled by the object's world scale and turned with its z
// rotation. Walls and strips.
class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  bool OverlapCircle(Vector2 centre, float radius) const override;
  bool Contains(Vector2 point, float tolerance) const override;
  std::optional<RayContact> CastRay(Vector2 origin, Vector2 direction, float maxDistance) const override;

 private:
  // The box in world space: centre, unit axes and half extents along them.
  struct Frame {
    Vector2 centre;
    Vector2 axisX;
    Vector2 axisY;
    Vector2 half;
    Vector2 ToLocal(Vector2 p) const { return {Vector2::Dot(p - centre, axisX), Vector2::Dot(p - centre, axisY)}; }
  };
  Frame WorldFrame() const;

  Vector2 size_{1.0f, 1.0f};
};

} // namespace engine
