#pragma once

#include <algorithm>
#include <array>

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The modes level play can run so far. A level in any other mode is refused before its game
// window opens; a mode joins this list once its board, managers and page are in the game.
inline constexpr std::array kPlayableModes{GameMode::Classic, GameMode::Rescue, GameMode::Soar, GameMode::Boss};

constexpr bool IsPlayableMode(GameMode mode) {
  return std::find(kPlayableModes.begin(), kPlayableModes.end(), mode) != kPlayableModes.end();
}

// Loads the level into the game in progress when its mode is playable. False, with one error
// line, when the level does not load or its mode cannot be played yet (the line names the
// level file and the mode); the game in progress is then as it was.
bool LoadPlayableLevel(int levelID);

} // namespace Test_Version
