#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/levels/json_boss_data.hpp"
#include "game/data/levels/level_conf.hpp"

namespace Test_Version {

// Turns the text of a level or boss file into its record, refusing what the game cannot
// play. A refusal writes one error line naming the file and the key and gives nothing.
class LevelFileReader final {
 public:
  LevelFileReader() = delete;

  // Rows a level's board may use, 0 .. kMaxLevelRows - 1: far beyond the 16 of the tallest
  // level the generator writes, and few enough for the enter scroll to pass in seconds.
  static constexpr int kMaxLevelRows = 100;
  // The cells of those rows (11 on even rows, 10 on odd ones): a level lists each cell once.
  static constexpr int kMaxLevelCells = (kMaxLevelRows + 1) / 2 * 11 + kMaxLevelRows / 2 * 10;

  // Required: "si", and "sc" of at least 1 (a level without steps never ends). Other keys
  // absent read as zero. Each cell is given once, within kMaxLevelRows.
  static std::optional<LevelConf> ReadLevelConf(std::string_view text, const std::string& fileName);
  // Required: "position", "tracks", "bubble_color", "bubble_type", "type_weight".
  static std::optional<JsonBossData> ReadJsonBossData(std::string_view text, const std::string& fileName);

  // A board cell: row 0 and below, columns 0..10 on even rows and 0..9 on odd rows.
  static bool IsOnBoard(int row, int col);
  static bool IsKnownBubbleType(int type);
  // A state mask in the files' reversed-bit form that holds only known states.
  static bool IsKnownFileStateMask(int fileMask);
};

} // namespace Test_Version
