#pragma once

#include <vector>

#include "engine/math/vector.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class GameObject;
class Graphic;

// Routes the touch to UI elements. A point is offered to elements top-most first (the draw
// order of UIDrawList, reversed); the first that takes it (Graphic::TakesPoint) is hit, and
// a refused point passes to what lies below. Events go to the nearest object, from the hit
// element up through its parents, that handles them. The element that takes a press gets
// the up and, when released over the same handler, the click; moving past the drag
// threshold begins a drag on the nearest drag handler, which takes the press away from a
// different press handler (a button inside a scroll view sends no click once scrolled).
class EventSystem {
 public:
  // Called by the frame loop in the Input phase, after the frame's touch is known.
  static void Process();

  // Elements that take the point, top-most first.
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
  // The top-most element that takes the point, or nullptr.
  static GameObject* Raycast(Vector2 screenPoint);

  // A touch exists this frame and is over an element that takes points.
  static bool IsPointerOverGameObject();
  // The same for the touch with this finger id.
  static bool IsPointerOverGameObject(int fingerId);

  // Off: touches reach no element (loading screens); a press in progress is dropped
  // without an up or a click.
  static bool enabled();
  static void SetEnabled(bool enabled);
  // Screen pixels the touch must travel before a drag begins.
  static float pixelDragThreshold();
  static void SetPixelDragThreshold(float pixels);

  // The pointer data of the current or last touch.
  static const PointerEventData& currentPointer();
};

} // namespace engine
