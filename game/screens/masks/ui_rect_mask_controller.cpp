/*
 * Turns the optional sizes into a drawn rounded rectangle and a plain pixel rectangle, the one
 * that touches are tested against.
 */
#include "game/screens/masks/ui_rect_mask_controller.hpp"

namespace Test_Version {

void _UIRectMaskController::ShowUiMask(engine::Vector2 anchoredPosition, const std::vector<float>& parameters) {
  float w = kDefaultSide;
  float h = kDefaultSide;
  float c = kDefaultCorner;
  if (parameters.size() == 3 || parameters.size() == 2) {
    w = parameters[0];
    h = parameters[1];
    if (parameters.size() == 3) c = parameters[2];
  }
  // Both sides must be above zero, as each is a divisor: 760 x 330 with corner 20 gives about
  // 0.434 and 0.061.
  PlaceMaskBase(anchoredPosition, {w, h}, h / w, c / h);
  const float s = ScaleFactor();
  const engine::Vector2 screen = ScreenSize();
  // The lower-left corner is half the room left beside the hole, plus the offset: 1000 pixels at s
  // = 1 with w = 760 and x = 0 give 120.
  maskScreenRect_ = {s * (anchoredPosition.x + (screen.x / s - w) / 2.0f),
                     s * (anchoredPosition.y + (screen.y / s - h) / 2.0f), s * w, s * h};
}

bool _UIRectMaskController::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                                   const engine::Camera* /*eventCamera*/) {
  const engine::Rect& r = maskScreenRect_;
  return screenPoint.x < r.x || screenPoint.x > r.x + r.width || screenPoint.y < r.y ||
         screenPoint.y > r.y + r.height;
}

} // namespace Test_Version
