#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds under the popups' canvas, after the begin popups (the flying heart draws over their
// Play) and before the popup manager: "purchase life pop", "full life pop", "unlimited life
// pop" and "flying item pop".
void PlaceLivesScreens(engine::Transform* popups);

} // namespace app
