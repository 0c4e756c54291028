#pragma once

#include "engine/physics2d/collider_2d.hpp"

namespace engine {

// A circle around the offset; its radius grows with the larger of the object's world x and y
// scales.
class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  Vector2 worldCentre() const { return WorldCentre(); }
  float worldRadius() const;

  bool OverlapCircle(Vector2 centre, float radius) const override;
  bool Contains(Vector2 point, float tolerance) const override;
  std::optional<RayContact> CastRay(Vector2 origin, Vector2 direction, float maxDistance) const override;

 private:
  float radius_ = 0.5f;
};

} // namespace engine
