#pragma once

#include <cstddef>
#include <vector>

#include "game/board/bubbles/board_in_play.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {
namespace BoardSearch {

// The colors of the bubbles bordering the open space below the board: a walk from the row
// just below the window (topRow) through empty cells, frozen bubbles and closed golems, inside
// the window; it stops once the mask holds every color.
int EdgeColorMask(const BubbleBoard& board);

struct ColorScoreResult {
  float score = 0.0f;
  // The bubbles that counted, each once over all the reachable cells.
  std::size_t counted = 0;
};

// Score of one color over the reachable cells (keys, in the order given), by the normal or the
// anti rule: each cell adds the new bubbles of the group a shot of the color would join there,
// inside the window, weighted by the cell's row and what those bubbles are.
ColorScoreResult ColorScore(const BubbleBoard& board, const std::vector<int>& reachable, BubbleColor color,
                            BubbleColor shootColor, bool antiRule);

} // namespace BoardSearch
} // namespace Test_Version
