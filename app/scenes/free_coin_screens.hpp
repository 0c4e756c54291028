#pragma once

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"

namespace app {

// Builds under the popups' canvas "free coins daily pop", "free coins daily complete pop"
// and "free coins shop pop";
// their coins fly as `coinPref` to `coinTarget` (the main window's coin counter).
void PlaceFreeCoinScreens(engine::Transform* popups, const engine::Prefab& coinPref, engine::RectTransform* coinTarget);

} // namespace app
