#pragma once

namespace app {

// Builds the windows ("game window", "main window") under their window manager and the
// popups ("game target pop") under their popup manager, each on a root screen-space canvas
// ("windows", "popups") with the 1080x1920 reference.
void PlaceScreens();

} // namespace app
