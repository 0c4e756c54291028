#pragma once

#include <utility>
#include <vector>

#include "engine/physics2d/collider_2d.hpp"

namespace engine {

// An open polyline through points given in the object's local space (plus the offset): walls and
// strips without thickness. Fewer than two points make no shape.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
  std::size_t pointCount() const { return points_.size(); }

  std::vector<Vector2> worldPoints() const;

  bool OverlapCircle(Vector2 centre, float radius) const override;
  bool Contains(Vector2 point, float tolerance) const override;
  std::optional<RayContact> CastRay(Vector2 origin, Vector2 direction, float maxDistance) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace engine
