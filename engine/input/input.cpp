/*
 * Feeds one simulated finger from a queue of touch events. QueueTouch appends, BeginFrame takes
 * what belongs to the current frame, and the touch and mouse queries read the stored result
 * without changing it, so their answers hold until the next BeginFrame.
 */
#include "engine/input/input.hpp"

#include <deque>
#include <string>

#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

struct QueuedTouch {
  TouchPhase phase;
  Vector2 position;
};

struct InputState {
  std::deque<QueuedTouch> queue;
  Touch touch;
  bool down = false;  // a touch exists this frame (its phase may be Ended or Canceled)
  bool multiTouchEnabled = true;
};

InputState& State() { return ProcessStatic<struct InputTag, InputState>(); }

// Canceled counts as an end too, so GetMouseButtonUp also reports a canceled touch.
bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

} // namespace

int Input::touchCount() { return State().down ? 1 : 0; }

Touch Input::GetTouch(int index) {
  const InputState& s = State();
  if (index != 0 || !s.down) {
    Log::Error("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
    return Touch{};
  }
  return s.touch;
}

std::vector<Touch> Input::touches() {
  if (!State().down) return {};
  return {State().touch};
}

bool Input::GetMouseButtonDown(int button) {
  const InputState& s = State();
  return button == 0 && s.down && s.touch.phase == TouchPhase::Began;
}

// True from the Began frame on, together with GetMouseButtonDown, and false in the frame that ends
// the touch.
bool Input::GetMouseButton(int button) {
  const InputState& s = State();
  return button == 0 && s.down && !IsEnd(s.touch.phase);
}

bool Input::GetMouseButtonUp(int button) {
  const InputState& s = State();
  return button == 0 && s.down && IsEnd(s.touch.phase);
}

// The touch keeps its position after it is lifted, so this does not need to check down.
Vector3 Input::mousePosition() { return Vector3(State().touch.position); }

bool Input::multiTouchEnabled() { return State().multiTouchEnabled; }

void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

void Input::QueueTouch(TouchPhase phase, Vector2 position) { State().queue.push_back({phase, position}); }

std::size_t Input::queuedCount() { return State().queue.size(); }

void Input::BeginFrame() {
  InputState& s = State();
  Touch& touch = s.touch;
  // An ended touch stays visible for one full frame and is cleared here, which lets a queued Began
  // start in this same call.
  if (s.down && IsEnd(touch.phase)) s.down = false;

  if (!s.down) {
    while (!s.queue.empty() && s.queue.front().phase != TouchPhase::Began) {
      Log::Warning("touch event without a touch down: dropped");
      s.queue.pop_front();
    }
    if (s.queue.empty()) return;
    touch = Touch{0, s.queue.front().position, Vector2::zero(), TouchPhase::Began, 1};
    s.queue.pop_front();
    s.down = true;
    return;
  }

  // Moves merge into one frame, but never with the change of phase after them.
  const Vector2 previous = touch.position;
  bool merged = false;
  while (!s.queue.empty() && (s.queue.front().phase == TouchPhase::Moved ||
                              s.queue.front().phase == TouchPhase::Stationary)) {
    if (s.queue.front().phase == TouchPhase::Moved) touch.position = s.queue.front().position;
    s.queue.pop_front();
    merged = true;
  }
  // A phase change still queued waits a frame. From (2,2), Moved (5,5), Moved (9,9) and Ended give
  // one Moved frame with delta (7,7), then an Ended frame. Moves that return to the starting point
  // count as Stationary.
  if (merged || s.queue.empty()) {
    touch.phase = touch.position == previous ? TouchPhase::Stationary : TouchPhase::Moved;
    touch.deltaPosition = touch.position - previous;
    return;
  }

  QueuedTouch next = s.queue.front();
  if (next.phase == TouchPhase::Began) {
    // A second touch down while one is held: the held one ends unclicked, the new one
    // begins next frame.
    Log::Warning("touch down while a touch is held: the held touch is canceled");
    // The Began stays in the queue; the next call clears the canceled touch and then takes it.
    touch.phase = TouchPhase::Canceled;
    touch.deltaPosition = Vector2::zero();
    return;
  }
  s.queue.pop_front();
  touch.phase = next.phase;
  touch.position = next.position;
  touch.deltaPosition = next.position - previous;
}

} // namespace engine
