#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// What a pointer handler learns about the touch: positions in screen pixels (origin
// bottom-left) and the objects the router has chosen for it.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since the previous frame

  // The element under the point when the event was sent (top-most that takes points).
  Ref<GameObject> pointerCurrentRaycast;
  // The element that took the press, and the object that handles it.
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerEnter;

  bool dragging = false;
  bool eligibleForClick = false;
  // A potential-drag handler may clear it so that dragging starts with the first move.
  bool useDragThreshold = true;
  int clickCount = 0;
};

} // namespace engine
