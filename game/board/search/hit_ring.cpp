/*
 * Looks at the six neighbours of a cell and makes an erase request for each stored bubble that
 * accepts a hit, leaving the board unchanged.
 */
#include "game/board/search/hit_ring.hpp"

#include "game/board/geometry/hex_grid.hpp"
#include "game/board/table/matrix_table.hpp"

namespace Test_Version {
namespace BoardSearch {

std::vector<EraseItem> HitItems(const BubbleBoard& board, int row, int col) {
  std::vector<EraseItem> items;
  for (int n = 0; n < 6; ++n) {
    int nr = 0;
    int nc = 0;
    HexGrid::neighborRowColAt(n, row, col, nr, nc);
    // A cell at the edge has neighbours with negative coordinates, whose keys would not decode
    // back to them.
    if (!MatrixTable<_BubbleBaseController>::IsStorable(nr, nc)) continue;
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(nr, nc);
    if (bubble != nullptr && bubble->CheckCanHit()) {
      items.push_back({HexGrid::rowColToHashKey(nr, nc), EraseType::Hit, kHitSpread});
    }
  }
  return items;
}

} // namespace BoardSearch
} // namespace Test_Version
