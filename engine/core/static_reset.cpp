/*
 * Restores process-wide state by running the resets that accessors registered.
 */
#include "engine/core/static_reset.hpp"

namespace engine {

void ResetProcessState() { RunStaticResets(); }

} // namespace engine
