/*
 * Accepts a point only when it lies in the mask's rectangle; an object with no rectangle to test
 * refuses nothing.
 */
#include "engine/ui/rect_mask_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  (void)eventCamera;
  const RectTransform* rt = gameObject()->rectTransform();
  return rt == nullptr || UILayout::RectangleContainsScreenPoint(rt, screenPoint);
}

} // namespace engine
