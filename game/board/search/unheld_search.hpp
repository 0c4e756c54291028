#pragma once

#include <unordered_set>
#include <vector>

#include "game/board/bubbles/board_in_play.hpp"

namespace Test_Version {
namespace BoardSearch {

// The keys of the table in ascending order: every walk of the board is repeatable.
std::vector<int> SortedKeys(const BubbleBoard& board);

// Off the board, or nothing stored in the cell.
bool IsNullRowCol(const BubbleBoard& board, int row, int col);

// Keys of the bubbles holding a cobweb, in key order.
std::vector<int> CobwebBubbles(const BubbleBoard& board);

// What holds the board up, in this order: the occupied cells of the row by column (row 0 for
// the drop, the window's first row for landings), every cobweb bubble, then the fixed points
// (the boss anchors) in key order.
std::vector<int> AnchorKeys(const BubbleBoard& board, int row, const std::unordered_set<int>& fixedPoints);

// Keys of the bubbles nothing holds from row 0, the cobwebs or the fixed points, in key order;
// a bubble stored off the grid is never held.
std::vector<int> DropItems(const BubbleBoard& board, const std::unordered_set<int>& fixedPoints);

} // namespace BoardSearch
} // namespace Test_Version
