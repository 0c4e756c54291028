#pragma once

#include <functional>
#include <memory>

namespace engine {

class Backend;

// The phases of one frame, in the order they run.
enum class FramePhase {
  Input,
  Dispatch,         // answers that arrived from other threads
  Start,            // Start of newly active components
  Update,
  DelayedCalls,     // the delayed-call runner's routines
  Routines,         // every other routine
  Tweens,
  LateUpdate,
  AnimationEvents,
  Destroy,          // deferred destroys, then scene switches
  Render,
};

const char* ToString(FramePhase phase);

// Advances the game one frame at a time. The order of the phases lives here and only here.
class FrameLoop {
 public:
  static void Step(double unscaledDelta);
  // Runs one frame with the backend's own frame length.
  static void Step();

  static void SetBackend(std::unique_ptr<Backend> backend);
  static Backend* backend();
  // Called at the start of every phase; for tests of the order.
  static void SetPhaseObserver(std::function<void(FramePhase)> observer);
  // Hooks of later subsystems for the phases they own (tweens, animation events).
  static void SetPhaseHook(FramePhase phase, std::function<void()> hook);
  static void Reset();
};

} // namespace engine
