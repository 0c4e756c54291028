#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds under the popups' canvas "game use prop", the pre-level boosters appearing over the
// board at the level start, and in the world the pool of trails they send to their bubbles.
void PlaceUsePropScreens(engine::Transform* popups);

} // namespace app
