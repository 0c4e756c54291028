#pragma once

#include <vector>

#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/search/erase_item.hpp"

namespace Test_Version {
namespace BoardSearch {

// A hit reaches each neighbour this long after the landing.
inline constexpr float kHitSpread = 0.05f;

// Hit requests for the neighbours of the cell that take a hit, in neighborRowColAt order.
std::vector<EraseItem> HitItems(const BubbleBoard& board, int row, int col);

} // namespace BoardSearch
} // namespace Test_Version
