#pragma once

#include "engine/core/component.hpp"

namespace Test_Version {

// A burst of stars each time it is enabled: birthCnt stars from StarPool fly out from its
// centre in random directions, spinning, growing and fading, and go back to the pool as they
// land. Stars of an earlier burst finish on their own.
class _StarCreater final : public engine::Component {
 public:
  // Set in the scene.
  int birthCnt = 12;
  // The farthest a star flies, in the creator's local units; the nearest is half of it.
  float radius = 250.0f;

  static constexpr float kMinDuration = 0.75f;
  static constexpr float kMaxDuration = 1.0f;
  static constexpr float kMinScale = 0.3f;
  static constexpr float kMaxScale = 0.6f;
  static constexpr float kGrowth = 1.3f;
  static constexpr float kTurnDegrees = 300.0f;

 protected:
  void OnEnable() override;
};

} // namespace Test_Version
