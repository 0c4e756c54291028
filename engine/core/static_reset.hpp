#pragma once

#include <functional>

namespace engine {

// Per-type statics (cached singletons, lifecycle flags, the delayed-call runner, static
// models) register how to clear themselves; the registration lasts for the whole process.
void RegisterStaticReset(std::function<void()> reset);

// Back to a fresh process: every object destroyed (with its hooks), every routine stopped,
// every registered static cleared, time, scenes, templates, log, clock, random stream,
// preference store and resource roots reset, and one empty active scene. Tests call it so
// each starts from the state a new process has.
void ResetProcessState();

} // namespace engine

namespace engine {

// A process-wide value that ResetProcessState() sets back to T{}. Tag tells apart values of the
// same type (one per owning class).
template <class Tag, class T>
T& ProcessStatic() {
  static T value{};
  static const bool registered = (RegisterStaticReset([] { value = T{}; }), true);
  (void)registered;
  return value;
}

} // namespace engine
