#pragma once

#include "engine/core/transform.hpp"

namespace app {

// Builds the guides that open at the start of a level under the popups canvas, before its
// popup manager wakes: "bubble guide pop" (a new bubble's picture and name, closed by the
// end of its intro) and the four mode guides ("resuce mode guide pop", "soar mode guide pop",
// "boss mode guide A pop", "boss mode guide B pop"), each a few pages with its continue
// button at "popups/<name>/panel/continue button".
void PlaceGuideScreens(engine::Transform* popups);

} // namespace app
