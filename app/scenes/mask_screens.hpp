#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds the tutorial overlay and the popups that use it under the popups' canvas, before
// its popup manager: the overlay ("ui mask manager", whose "maskCtrl" darkens the screen but
// for one hole), then "swap bubble guide mask", "prep prop guide mask", "win streak guide
// mask", "win streak guide pop", "prep prop guide pop" and "test pop". Call it after every
// other popup: the overlay darkens the popups placed before it (the booster toggles of the
// level begin popup show through its hole) and those placed after it stay above it.
void PlaceMaskScreens(engine::Transform* popups);

} // namespace app
