#pragma once

#include "engine/core/component.hpp"

// Widens the main camera's view on tall screens (height at least 1.8 x width) so the design
// width stays visible; other screens keep the camera's size.
class KelCameraAutoFix final : public engine::Component {
 public:
  static constexpr double kTallScreen = 1.8;

  // The reference size; overwritten with the size applied.
  float AutoOrthographicSize = 9.6f;

 protected:
  void Awake() override;
};
