#pragma once

#include <string>

#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "game/screens/displays/coins_display.hpp"
#include "game/screens/displays/home_life_display.hpp"
#include "game/screens/displays/level_id_display.hpp"
#include "game/screens/displays/level_id_gaming_display.hpp"
#include "game/screens/displays/life_display.hpp"
#include "game/screens/displays/star_creater.hpp"

// The value displays in the skin's look, each built under a parent at an anchor, position and
// size as ui::Place places (pixels of the 1080x1920 reference screen). Every display is built
// off, wired, then switched on, so it shows its value at once where its parent is shown.
namespace app {

// A coin and the balance beside it on a dark box; the number pulses as coins arrive.
Test_Version::_CoinsDisplay* MakeCoinsDisplay(const std::string& name, engine::Transform* parent,
                                              engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

// A heart at the left end of a dark box with the count on it, the countdown (or "FULL") in the
// rest of the box. While lives are unlimited the unlimited heart takes the normal heart's
// place, and the count goes with the normal heart, so its -1 never shows.
Test_Version::_HomeLifeDisplay* MakeHomeLifeDisplay(const std::string& name, engine::Transform* parent,
                                                    engine::Vector2 anchor, engine::Vector2 position,
                                                    engine::Vector2 size);
Test_Version::_LifeDisplay* MakeLifeDisplay(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                            engine::Vector2 position, engine::Vector2 size);

// "Level N" in heading text.
Test_Version::_LevelIDDisplay* MakeLevelIDDisplay(const std::string& name, engine::Transform* parent,
                                                  engine::Vector2 anchor, engine::Vector2 position,
                                                  engine::Vector2 size);
// "Lv.N" in bold body text, for the game window's bar.
Test_Version::_LevelIDGamingDisplay* MakeLevelIDGamingDisplay(const std::string& name, engine::Transform* parent,
                                                              engine::Vector2 anchor, engine::Vector2 position,
                                                              engine::Vector2 size);

// A star burst from the middle of its rectangle, played each time it is shown; its stars come
// from StarPool (PlaceDisplayPools).
Test_Version::_StarCreater* MakeStarCreater(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                            engine::Vector2 position, engine::Vector2 size, int birthCnt = 12,
                                            float radius = 250.0f);

// "StarPool" (white stars) and "CoinsVfxPool" (the coin-collect flare) under parent, a UI
// element such as a root canvas, each awake with its idle copies.
void PlaceDisplayPools(engine::Transform* parent);

} // namespace app
