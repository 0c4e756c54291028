#pragma once

#include "engine/core/transform.hpp"

namespace Test_Version {
class _GamingPropManager;
}

namespace app {

// The in-level boosters on the stage: their manager, the holder on the shoot point (turned to
// the aim, flown along it) with the four booster objects under it, hidden until one is
// selected, and `others`, the shooter's visible part that steps aside while one shows.
Test_Version::_GamingPropManager* PlaceGamingProps(engine::Transform* shootPoint, engine::Transform* others);

} // namespace app
