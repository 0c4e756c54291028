#pragma once

#include "engine/core/transform.hpp"

namespace Test_Version {
class _GameManager;
}

namespace app {

// The level's stage in world space: the scrolling board with its placeable strip and the
// lightning chain's manager, the side walls, the shooter with its shoot point, the aim line,
// the target cursor and the shooting tutorial, and the level controller and touch input over
// them. The controller starts inactive; the caller activates it once the windows it opens exist.
Test_Version::_GameManager* PlaceStage();

} // namespace app
