#pragma once

#include "engine/core/component.hpp"

// The look of one coin-collect effect: each time it is switched on, its image flares out and
// fades, well within the time it stays out of its pool.
class CoinsCollectBurst final : public engine::Component {
 public:
  static constexpr float kDuration = 0.35f;
  static constexpr float kEndScale = 1.6f;

 protected:
  void OnEnable() override;
};
