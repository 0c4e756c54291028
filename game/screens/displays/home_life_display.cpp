/*
 * Logs the end of unlimited lives, then lets the base class restore the normal counter.
 */
#include "game/screens/displays/home_life_display.hpp"

#include "engine/util/log.hpp"

namespace Test_Version {

void _HomeLifeDisplay::InfinityTimeOver() {
  engine::Log::Info("time over!");
  LifeDisplayBase::InfinityTimeOver();
}

} // namespace Test_Version
