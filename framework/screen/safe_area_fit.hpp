#pragma once

#include "engine/math/rect.hpp"

namespace engine {
class Transform;
} // namespace engine

// The steps the safe-area panels share before they move their edges.
class SafeAreaFit final {
 public:
  SafeAreaFit() = delete;

  // r, or with a protected bottom its intersection with the engine's safe area, so the panel
  // never reaches outside what the engine calls safe.
  static engine::Rect Protect(engine::Rect r, bool protectedBottom);

  // Screen pixels per canvas unit by the nearest canvas scaler on or above t: under its
  // width-or-height mode a straight blend (W / reference width) x (1 - m) + (H / reference
  // height) x m, not the scaler's own blend in log space; 1 in its other modes or without one.
  static float CanvasScale(const engine::Transform* t);
};
