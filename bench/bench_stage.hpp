#pragma once

#include <filesystem>

#include "game/play/controller/game_manager.hpp"

namespace bench {

void RunFrames(int n);
// The game's stage over its real pools, with stand-in windows, the level of the folder begun
// and the shooter filled, in play; nullptr when the level does not load.
Test_Version::_GameManager* StartLevel(const std::filesystem::path& base);
void TearDownLevel();

} // namespace bench
