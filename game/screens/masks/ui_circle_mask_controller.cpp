/*
 * Draws a circle through the base class and keeps the same circle in screen pixels, which the
 * touch test and the bounds read until the next show.
 */
#include "game/screens/masks/ui_circle_mask_controller.hpp"

namespace Test_Version {

void _UICircleMaskController::ShowUiMask(engine::Vector2 anchoredPosition, const std::vector<float>& parameters) {
  const float r = parameters.size() == 1 ? parameters[0] : kDefaultRadius;
  PlaceMaskBase(anchoredPosition, {2.0f * r, 2.0f * r}, 1.0f, 0.5f);
  const float s = ScaleFactor();
  const engine::Vector2 screen = ScreenSize();
  // Moves the origin from the centre to the bottom left: x = 0 on a 1080-pixel width at s = 2
  // gives 2 * (0 + 270) = 540.
  maskScreenCircle_.centerPos = {s * (anchoredPosition.x + screen.x / s / 2.0f),
                                 s * (anchoredPosition.y + screen.y / s / 2.0f)};
  maskScreenCircle_.radius = s * r;
}

bool _UICircleMaskController::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                                     const engine::Camera* /*eventCamera*/) {
  const engine::Vector2 d = screenPoint - maskScreenCircle_.centerPos;
  // Comparing squares needs no root; a point exactly on the edge belongs to the hole.
  return d.x * d.x + d.y * d.y > maskScreenCircle_.radius * maskScreenCircle_.radius;
}

engine::Rect _UICircleMaskController::ScreenBounds() const {
  const float r = maskScreenCircle_.radius;
  return {maskScreenCircle_.centerPos.x - r, maskScreenCircle_.centerPos.y - r, 2.0f * r, 2.0f * r};
}

} // namespace Test_Version
