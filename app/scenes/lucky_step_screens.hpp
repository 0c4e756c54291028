#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds "lucky step pop" under the popups canvas, before its popup manager: three more moves
// for an advert; buttons "panel/reward button" and "panel/close button".
void PlaceLuckyStepScreens(engine::Transform* popups);

} // namespace app
