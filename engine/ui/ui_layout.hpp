#pragma once

#include <array>
#include <optional>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Where UI elements are. Each element's local frame has its origin at its pivot; its pivot
// sits in the parent's rectangle at the anchor point (anchors blended by the pivot) plus
// the anchored position plus the transform's local position (an extra offset, zero unless
// something moves it), then the local rotation and scale apply about the pivot. A root
// canvas spans the screen divided by its scale factor. Canvas units have their origin at the
// bottom-left of the screen; screen pixels are canvas units times the scale factor. Plain
// transforms in the chain count as elements without a rectangle.
class UILayout {
 public:
  // The root canvas on or above t, or nullptr outside any canvas.
  static Canvas* RootCanvas(const Transform* t);
  // Screen pixels per canvas unit for t (1 outside any canvas).
  static float ScaleFactor(const Transform* t);

  // The element's rectangle around its pivot in its own units; rect() with the root canvas
  // taken from the screen.
  static Rect LocalRect(const RectTransform* rt);
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  static std::array<Vector2, 4> WorldCorners(const RectTransform* rt);
  static std::array<Vector2, 4> ScreenCorners(const RectTransform* rt);
  // Bounds of the corners (the rectangle itself unless something is rotated).
  static Rect WorldRect(const RectTransform* rt);
  static Rect ScreenRect(const RectTransform* rt);
  // Z rotation of the element on the screen, degrees counter-clockwise.
  static float ScreenRotation(const Transform* t);
  // Canvas units per local unit along x and y.
  static Vector2 LossyScale(const Transform* t);

  static Vector2 LocalToCanvasPoint(const Transform* t, Vector2 local);
  // Shifts the element's anchored position so that its pivot lands on the canvas point; an
  // element whose parent is scaled to nothing stays where it is.
  static void MoveToCanvasPoint(RectTransform* rect, Vector2 canvasPoint);
  // Empty when the element is scaled to nothing.
  static std::optional<Vector2> CanvasToLocalPoint(const Transform* t, Vector2 canvasPoint);

  // A screen point (pixels, origin bottom-left) as a point relative to the element's pivot
  // in its own units. False when the element is scaled to nothing. The camera is unused
  // (screen-space UI) and may be nullptr.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                 const Camera* camera, Vector2* localPoint);
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint);
  // Edges included.
  static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint);
};

} // namespace engine
