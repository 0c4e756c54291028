#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds the two revive offers of a level out of moves under the popups canvas, before its
// popup manager: "game fail first pop" (moves for coins or for an advert; buttons
// "panel/purchase button", "panel/reward button", "panel/close button") and "game fail after
// pop" (moves and boosters for coins; "panel/purchase button", "panel/close button"). Call it
// before the tutorial overlay, which must stay above ordinary popups.
void PlaceFailScreens(engine::Transform* popups);

} // namespace app
