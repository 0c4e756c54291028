#pragma once

#include <functional>
#include <type_traits>

namespace engine {

// The steps of ResetProcessState(), in the order they run. Objects go first, with their
// hooks, while the statics those hooks may touch still hold.
enum class ResetStep {
  Objects,
  Routines,
  Tweens,
  PerType,  // cached singletons, lifecycle flags, the delayed-call runner, static models
  Time,
  Scenes,
  Templates,
  Loop,
  Dispatch,
  Application,
  Random,
  Log,
  Preferences,
  Resources,
  WallClock,  // the last step
};

// Adds a reset to its step; within a step resets run in the order they were added. The
// registration lasts for the whole process. Safe from any thread.
void RegisterStaticReset(ResetStep step, std::function<void()> reset);

// Runs every registered reset, step by step; one added meanwhile (a state first reached by a
// hook) runs too if its step has not passed. ResetProcessState() is its caller.
void RunStaticResets();

// A process-wide value that ResetProcessState() sets back to T{} among the per-type statics.
// Tag tells apart values of the same type (one per owning class).
template <class Tag, class T = Tag>
T& ProcessStatic() {
  static T value{};
  static const bool registered = (RegisterStaticReset(ResetStep::PerType, [] { value = T{}; }), true);
  (void)registered;
  return value;
}

// A process-wide state with a step of its own, where `reset` (its owner's Reset, which reaches
// the state through the same accessor) puts it back. Made on first use: until then it is as
// fresh as a reset would leave it, so it is registered then.
template <class Tag, class T = Tag>
T& ProcessStatic(ResetStep step, void (*reset)()) {
  static T value{};
  static const bool registered = (RegisterStaticReset(step, reset), true);
  (void)registered;
  return value;
}

// The same for a state that is never destroyed: objects, worker threads or other statics may
// still reach it while the process exits. `make` builds it where the constructor is private;
// a null `reset` leaves it to its owners (the step then only says who empties it).
template <class Tag, class T = Tag>
T& LeakedProcessStatic(ResetStep step, void (*reset)(), std::type_identity_t<T>* (*make)()) {
  static T* value = make();
  static const bool registered = (reset == nullptr || (RegisterStaticReset(step, reset), true));
  (void)registered;
  return *value;
}

template <class Tag, class T = Tag>
T& LeakedProcessStatic(ResetStep step, void (*reset)()) {
  return LeakedProcessStatic<Tag, T>(step, reset, [] { return new T(); });
}

} // namespace engine
