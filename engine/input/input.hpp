#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen, as seen in the current frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The single-touch model: at most one finger, fed by the backend or a script as queued
// events. Each frame's Input phase turns the queue into that frame's touch: one event per
// change of phase per frame, so a Began and an Ended queued together give a Began frame and
// then an Ended frame. Moves queued in one frame merge into one Moved. A held touch without
// events is Stationary. The mouse calls read the same touch.
class Input {
 public:
  static int touchCount();
  // The touch of this frame; index 0 only (an error line and a default touch otherwise).
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();

  // Button 0 is the touch; other buttons are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Where the touch is, or was last (z is 0).
  static Vector3 mousePosition();

  // Only one touch is ever modelled, whatever this says.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Main thread only. Events wait for the next frame's Input phase.
  static void QueueTouch(TouchPhase phase, Vector2 position);
  static std::size_t queuedCount();

  // Called by the frame loop at the Input phase.
  static void BeginFrame();
};

} // namespace engine
