#pragma once

#include "engine/math/rect.hpp"

namespace engine {

// The drawing surface in pixels. The headless default is a 1080 x 1920 portrait phone; a
// window backend sets the real size (and the safe area where it knows one).
class Screen {
 public:
  Screen() = delete;

  static int width();
  static int height();
  // The part of the screen no notch or rounded corner covers, in pixels, origin bottom-left.
  static Rect safeArea();
  static float dpi();

  // Also resets the safe area to the whole screen.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  static void SetDpi(float dpi);
};

} // namespace engine
