#pragma once

#include <functional>

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"

namespace QORV {

// The older diamond fly-in: scattered icons fade in, spin and bob, then fly to the target;
// each arriving icon reports its share of the amount. No screen uses it today.
class UIUtils final {
 public:
  static constexpr float kFadeDuration = 0.5f;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kStagger = 0.05f;
  static constexpr float kSpinDegrees = 180.0f;
  static constexpr float kSpinDuration = 2.0f;
  static constexpr float kBobDistance = 100.0f;
  static constexpr float kBobDuration = 0.5f;
  static constexpr int kBobLoops = 3;  // down, up, down
  static constexpr float kFlyDuration = 0.7f;

  UIUtils() = delete;

  // instanceCnt icons, propertyAddCnt diamonds. Every landing but the last reports
  // propertyAddCnt / instanceCnt, the last what is left, then completeCallback runs. A
  // template that is not a UI element logs an error and completes at once, with no icon.
  static void FlyDiamond(const engine::Prefab& diamondPrefab, engine::RectTransform* target, int instanceCnt,
                         int propertyAddCnt, std::function<void(int)> stepCallback,
                         std::function<void()> completeCallback);
};

} // namespace QORV
