#pragma once

#include "engine/util/process_static.hpp"

namespace engine {

// One rule for process-wide state: a global is reached only through an accessor built on
// engine/util/process_static.hpp (low enough for every folder), which registers its reset with
// ResetProcessState() when the state is first used:
//   ProcessStatic<Tag, T>()                   set back to T{} among the per-type statics;
//   ProcessStatic<Tag, T>(step, reset)        its own step in the reset order (ResetStep);
//   LeakedProcessStatic<Tag, T>(step, reset)  the same, never destroyed, for states reached at exit.
// No list of globals is kept anywhere else. Only a value that must outlive the resets
// themselves (a generation counter that tells old reports from new) stays a plain static.

// Back to a fresh process: every registered reset, step by step (ResetStep): every object
// destroyed (with its hooks), every routine stopped, every tween dropped, the per-type statics
// cleared, time, scenes, templates, loop, dispatch queue, application, random stream, log,
// preference store (in memory), resource roots and wall clock reset, and one empty active
// scene. Tests call it so each starts from the state a new process has.
void ResetProcessState();

} // namespace engine
