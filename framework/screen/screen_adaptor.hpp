#pragma once

#include "engine/core/component.hpp"

// Sets the run's frame-rate target when its object wakes.
class ScreenAdaptor final : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;

 protected:
  void Awake() override;
};
