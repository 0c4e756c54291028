#pragma once

#include <string>

#include "engine/core/transform.hpp"

namespace app {

// Builds the settings and the road out of a level under the popups canvas, before its popup
// manager: "game pause pop" (buttons "panel/music button", "panel/sound button", "panel/
// vibration button", "panel/close button", "panel/quit button"), "home setting pop" (the
// three settings, "panel/close button", "panel/contact button", and "version " + version),
// "game quit pop" and "stop win streak pop" ("panel/close button", "panel/quit button").
// Each setting button's child image "icon" shows the setting on or off. Call it before the
// tutorial overlay, which must stay above ordinary popups.
void PlaceSettingScreens(engine::Transform* popups, const std::string& version);

} // namespace app
