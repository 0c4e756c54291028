/*
 * Ages the trail on each LateUpdate: expired points leave at the front, then the current position
 * may join at the back.
 */
#include "engine/render/trail_renderer.hpp"

#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {

void TrailRenderer::LateUpdate() {
  double now = Time::time();
  while (!points_.empty() && now - points_.front().time > time_) points_.pop_front();
  // Expiry comes before this return, so a trail that stopped emitting still runs out.
  if (!emitting_) return;
  Vector3 here = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) {
    points_.push_back({here, now});
  }
}

} // namespace engine
