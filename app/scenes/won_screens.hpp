#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds the popups after a won level under the popups' canvas, before its popup manager:
// "game complete pop", "game complete reward pop" and "unlock chapter pop". Call it before
// the tutorial overlay, which stays above them.
void PlaceWonScreens(engine::Transform* popups);

} // namespace app
