#pragma once

#include <functional>

#include "engine/math/rect.hpp"
#include "engine/util/event.hpp"

namespace engine {
class Component;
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

  // Subscribes a panel to the adaptor's new rectangles. A panel destroyed earlier in the frame
  // is still subscribed until the frame ends, so the call checks it first.
  static engine::Connection Follow(const engine::Component* panel, std::function<void(engine::Rect)> apply);
};
