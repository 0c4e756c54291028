#pragma once

#include "engine/core/transform.hpp"

namespace Test_Version {
class _SoarModeManager;
}

namespace app {

// The Soar level's scene part in the stage content's frame, so stage-local cell centres are
// the dragon's local positions: the manager (hidden until a Soar level starts), the dragon
// with its animator states, the shield and the cloud line above row 0.
Test_Version::_SoarModeManager* PlaceSoarMode(engine::Transform* stageContent);

} // namespace app
