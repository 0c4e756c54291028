#pragma once

#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "game/screens/masks/ui_base_mask_controller.hpp"

namespace Test_Version {

// A round hole: one parameter, the radius in canvas units (200 otherwise).
class _UICircleMaskController final : public _UIBaseMaskController {
 public:
  static constexpr float kDefaultRadius = 200.0f;

  // In screen pixels.
  struct Circle {
    engine::Vector2 centerPos;
    float radius = 0.0f;
  };

  void ShowUiMask(engine::Vector2 anchoredPosition, const std::vector<float>& parameters) override;
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;
  engine::Rect ScreenBounds() const override;

  const Circle& maskScreenCircle() const { return maskScreenCircle_; }

 private:
  Circle maskScreenCircle_;
};

} // namespace Test_Version
