#pragma once

#include <array>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace engine {

class Canvas;
class Graphic;

// One graphic to draw, with everything placed in screen pixels (origin bottom-left).
struct UIDrawItem {
  // Valid until the end of the frame's destroy phase; cast to Image, Text, HoleMask or
  // HoleShade for what to draw.
  Graphic* graphic = nullptr;
  // The canvas whose order it draws at (a root canvas or a nested one that overrides).
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> corners{};
  Rect screenRect;        // bounds of the corners
  float rotation = 0.0f;  // degrees counter-clockwise
  // Screen pixels per unit of the element (font sizes are in element units).
  float pixelsPerUnit = 1.0f;
  // The graphic's colour with the canvas groups' alpha.
  Color color;
  // Set under a RectMask2D: draw only inside clipRect.
  bool clipped = false;
  Rect clipRect;
};

// What the UI draws this frame, back to front: canvases by sorting order (ties in hierarchy
// order), and within a canvas parents before children and earlier siblings before later
// ones. Inactive objects, disabled graphics and disabled canvases are left out. Pointer
// routing walks the same list front to back.
class UIDrawList {
 public:
  static std::vector<UIDrawItem> Collect();
};

} // namespace engine
