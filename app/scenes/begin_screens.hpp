#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds under the popups' canvas, before its popup manager and before the mask overlay (whose
// holes over the booster toggles and the win-streak meter assume this layout): the level begin
// popups "game begin pop" and "game retry pop" and the booster purchase "purchase item pop".
void PlaceBeginScreens(engine::Transform* popups);

} // namespace app
