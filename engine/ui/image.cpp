/*
 * Decides whether a screen point hits the sprite by mapping it to 0..1 across the rectangle and
 * comparing the alpha there with the threshold.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/transform.hpp"
#include "engine/ui/sprite_alpha.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

float Image::DrawFillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  (void)eventCamera;
  // The default threshold ends here, with no conversion or alpha lookup.
  if (alphaHitTestMinimumThreshold_ <= 0.0f) return true;
  if (alphaHitTestMinimumThreshold_ > 1.0f) return false;
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return true;
  std::optional<Vector2> local = UILayout::ScreenPointToLocalPointInRectangle(rt, screenPoint);
  if (!local) return false;
  Rect r = UILayout::LocalRect(rt);
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  // With r.x -50 and width 100, a local x of 25 gives u 0.75.
  float u = (local->x - r.x) / r.width;
  float v = (local->y - r.y) / r.height;
  return SpriteAlpha::At(sprite_, u, v) >= alphaHitTestMinimumThreshold_;
}

} // namespace engine
