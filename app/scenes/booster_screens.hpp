#pragma once

#include "engine/core/transform.hpp"

namespace app {

// The four in-level booster buttons ("missile button", "rocket button", "bang button",
// "rainbow button") in the game window's normal layout, 384 units above its bottom edge where
// the booster introduction's hole expects them.
void PlaceBoosterButtons(engine::Transform* normalLayout);

// "gaming prop guide pop" and "gaming prop guide mask" under the popups' canvas. Call it after
// PlaceMaskScreens: the mask's hand and words must stay above the overlay's shade.
void PlaceBoosterGuideScreens(engine::Transform* popups);

} // namespace app
