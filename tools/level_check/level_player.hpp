#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace level_check {

struct PlayerOptions {
  // Shipped assets, then the overlays searched before them (as the game's --assets).
  std::filesystem::path shippedAssets;
  std::vector<std::filesystem::path> overlays;
  std::uint32_t seed = 1;
  // Degrees between two candidate aims.
  double angleStep = 0.25;
  // Writes a line per shot to standard output.
  bool verbose = false;
};

struct LevelResult {
  int level = 0;  // 1-based, as the level file is numbered
  bool loaded = false;
  bool won = false;
  int totalSteps = 0;
  int stepsLeft = 0;
  int shots = 0;
  int swaps = 0;
  // Shots the game's aim sent to another cell than the same aim had found a moment before.
  int strayShots = 0;
  // Why a level was lost or never played; empty for a win.
  std::string reason;
};

// Plays the level through the whole game, headless, from a fresh process state: the main
// scene opens it, the banner's Play starts it and every shot is a touch on the screen. Each
// turn the player tries every aim across the shooter's range, with the current bubble and,
// where a tap on the shooter could swap them, the next one; the game's own aim says where
// each lands, and the board searches score it: the level's goal first (birds freed on Rescue,
// the boss's loss on Boss, the dragon's highest row and the fewest bubbles left in its way on
// Soar), then most bubbles taken (matched, taken by the ranges of the special bubbles it lands
// beside, and dropped), then layers peeled, then pairs built, then the lowest row.
LevelResult PlayLevel(int levelNumber, const PlayerOptions& options);

} // namespace level_check
