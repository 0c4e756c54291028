#pragma once

#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "game/screens/masks/ui_base_mask_controller.hpp"

namespace Test_Version {

// A rounded-rectangle hole: parameters width, height and corner radius in canvas units (two
// give the corner 20; any other count 200 x 200 with corner 20). Touches are tested against
// the plain rectangle, corners included.
class _UIRectMaskController final : public _UIBaseMaskController {
 public:
  static constexpr float kDefaultSide = 200.0f;
  static constexpr float kDefaultCorner = 20.0f;

  void ShowUiMask(engine::Vector2 anchoredPosition, const std::vector<float>& parameters) override;
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;
  engine::Rect ScreenBounds() const override { return maskScreenRect_; }

  // In screen pixels.
  const engine::Rect& maskScreenRect() const { return maskScreenRect_; }

 private:
  engine::Rect maskScreenRect_;
};

} // namespace Test_Version
