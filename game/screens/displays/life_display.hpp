#pragma once

#include "game/screens/displays/life_display_base.hpp"

namespace Test_Version {

// The life counter of the popups and the game's other screens.
class _LifeDisplay final : public LifeDisplayBase {};

} // namespace Test_Version
