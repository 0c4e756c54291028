/*
 * Finds connected cells of one colour by a breadth-first walk over the hex grid. MatchItems picks
 * the colour from the centre bubble and FloodColorGroup does the walk, with BlocksGroup deciding
 * which bubbles stop it.
 */
#include "game/board/search/color_group.hpp"

#include <cstddef>
#include <unordered_set>

#include "game/board/geometry/hex_grid.hpp"

namespace Test_Version {
namespace BoardSearch {

bool BlocksGroup(const _BubbleBaseController& bubble) {
  return HasFlag(bubble.StateMask(), StateType::freeze) || HasFlag(bubble.StateMask(), StateType::golem_off);
}

BubbleColor LowestColor(BubbleColor color) {
  const int bits = static_cast<int>(color);
  // Negation in two's complement keeps only the lowest set bit: 6 (110) gives 2 (010), and 0 stays
  // 0.
  return static_cast<BubbleColor>(bits & -bits);
}

std::vector<int> FloodColorGroup(const BubbleBoard& board, int row, int col, BubbleColor color, bool insideWindow) {
  std::vector<int> listed{HexGrid::rowColToHashKey(row, col)};
  // Starts with the origin, so a neighbour leading back to it cannot list it twice.
  std::unordered_set<int> seen{listed.front()};
  // The list grows while it is walked; every listed cell is part of the group.
  for (std::size_t i = 0; i < listed.size(); ++i) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(listed[i], r, c);
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, r, c, nr, nc);
      if (!HexGrid::isVaildRowCol(nr, nc) || (insideWindow && !board.isVisibleRowCol(nr, nc))) continue;
      _BubbleBaseController* bubble = board.GetBubbleCtrlAt(nr, nc);
      // HasColor comes before BlocksGroup, so its recording also happens for blocked bubbles;
      // swapping the two would change that.
      if (bubble == nullptr || !bubble->HasColor(color) || BlocksGroup(*bubble)) continue;
      const int key = HexGrid::rowColToHashKey(nr, nc);
      if (seen.insert(key).second) listed.push_back(key);
    }
  }
  return listed;
}

std::vector<int> MatchItems(const BubbleBoard& board, int row, int col, BubbleColor* matchColor) {
  const _BubbleBaseController* centre = board.GetBubbleCtrlAt(row, col);
  const BubbleColor color = centre != nullptr ? LowestColor(centre->BubbleColor()) : BubbleColor::Null;
  if (matchColor != nullptr) *matchColor = color;
  return FloodColorGroup(board, row, col, color, false);
}

} // namespace BoardSearch
} // namespace Test_Version
