#pragma once

#include <vector>

#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {
namespace BoardSearch {

// Frozen bubbles and closed golems stop a color group at themselves.
bool BlocksGroup(const _BubbleBaseController& bubble);

// The lowest set bit: a bubble of several colors matches by its first.
BubbleColor LowestColor(BubbleColor color);

// The cells a group of the color reaches from the cell (listed first, whatever it holds), in
// the order they were reached, neighbours in neighborRowColAt order; within the visible
// window only when asked. Asks each neighbour HasColor, which records its clear color.
std::vector<int> FloodColorGroup(const BubbleBoard& board, int row, int col, BubbleColor color, bool insideWindow);

// The group of the bubble's lowest color around the cell, over the whole board; the color
// (Null for an empty cell) is written to matchColor when given.
std::vector<int> MatchItems(const BubbleBoard& board, int row, int col, BubbleColor* matchColor);

} // namespace BoardSearch
} // namespace Test_Version
