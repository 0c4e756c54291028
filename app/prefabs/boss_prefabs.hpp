#pragma once

#include "engine/core/transform.hpp"

namespace Test_Version {
class _GameManager;
}

namespace app {

// How many boss looks there are: boss index i (1 to kBossLooks) shows look i; any other index
// shows the first.
inline constexpr int kBossLooks = 3;

// The Boss level's scene: the boss mode manager in the stage content's frame (inactive until a
// Boss level starts) with the boss and its looks, and the bullet and hit pools with their
// templates under "boss pools". Sets the controller's reference.
void PlaceBossMode(Test_Version::_GameManager* manager, engine::Transform* stageContent);

} // namespace app
