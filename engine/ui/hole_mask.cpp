/*
 * Fits a hole in a cover to another element and tells points outside the hole from points inside
 * it. FitHoleTo stores a centre and size in the mask's local units, and IsRaycastLocationValid
 * brings a screen point into the same units before asking HoleContains. The stored hole does not
 * follow its target, so it must be fitted again after either rectangle moves.
 */
#include "engine/ui/hole_mask.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

void HoleMask::FitHoleTo(const RectTransform* target, Vector2 padding) {
  if (target == nullptr || rectTransform() == nullptr) return;
  Vector2 lo;
  Vector2 hi;
  bool first = true;
  // Through screen pixels, since the target may sit on a canvas of another scale.
  for (Vector2 corner : UILayout::ScreenCorners(target)) {
    std::optional<Vector2> local = UILayout::ScreenPointToLocalPointInRectangle(rectTransform(), corner);
    // The members are written only once all corners have converted, so a failure keeps the
    // previous hole.
    if (!local) return;
    lo = first ? *local : Vector2{std::min(lo.x, local->x), std::min(lo.y, local->y)};
    hi = first ? *local : Vector2{std::max(hi.x, local->x), std::max(hi.y, local->y)};
    first = false;
  }
  holeCenter_ = (lo + hi) / 2.0f;
  holeSize_ = hi - lo + padding * 2.0f;
}

bool HoleMask::HoleContains(Vector2 localPoint) const {
  Vector2 half = holeSize_ / 2.0f;
  // A hole without area contains nothing, and this also keeps the circle's divisions away from
  // zero.
  if (half.x <= 0.0f || half.y <= 0.0f) return false;
  Vector2 d{std::abs(localPoint.x - holeCenter_.x), std::abs(localPoint.y - holeCenter_.y)};
  if (shape_ == Shape::Circle) {
    float nx = d.x / half.x;
    float ny = d.y / half.y;
    return nx * nx + ny * ny <= 1.0f;
  }
  if (d.x > half.x || d.y > half.y) return false;
  float r = std::clamp(cornerRadius_, 0.0f, std::min(half.x, half.y));
  // Past the inner rectangle whose corners are the centres of the rounded corners.
  float ox = std::max(d.x - (half.x - r), 0.0f);
  // With half (50, 30) and r 10, a point at d (48, 28) gives ox 8 and oy 8; 128 exceeds 100, so it
  // is in the cut-off corner.
  float oy = std::max(d.y - (half.y - r), 0.0f);
  return ox * ox + oy * oy <= r * r;
}

bool HoleMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  (void)eventCamera;
  if (rectTransform() == nullptr) return true;
  std::optional<Vector2> local = UILayout::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint);
  return local.has_value() && !HoleContains(*local);
}

} // namespace engine
