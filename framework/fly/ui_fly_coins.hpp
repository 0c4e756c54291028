#pragma once

#include <functional>

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"

namespace VelmoUtils {

// The coin fly-in: icons burst from a point, arc briefly and fly into the coin counter; each
// arriving icon reports its share of the amount so the counter can count up in steps.
class UIFlyCoins final {
 public:
  // Each icon's run: pop in, arc, pause, fly.
  static constexpr float kPopDuration = 0.4f;
  static constexpr float kStagger = 0.075f;  // between the starts of two icons
  static constexpr float kArcDuration = 0.4f;
  static constexpr float kArcStartScale = 0.4f;
  static constexpr float kFlyDelay = 0.2f;
  static constexpr float kFlyDuration = 0.9f;
  static constexpr float kFlyEndScale = 0.8f;

  UIFlyCoins() = delete;

  // instantStep icons, coinsCnt coins. Icons start at instantSample's world place (the world
  // origin without one) and are destroyed as they land. Every landing but the last reports
  // coinsCnt / instantStep; the last reports the remainder, then completes. Below one icon
  // nothing happens at all, so a caller waiting for completeCallback must ask for one.
  // The callbacks only report: granting the coins is up to the caller.
  static void FlyCoins(const engine::Prefab& coinPref, engine::RectTransform* flyTarget, int instantStep,
                       int coinsCnt, engine::Transform* instantSample, std::function<void(int)> stepCallback,
                       std::function<void()> completeCallback);
};

} // namespace VelmoUtils
