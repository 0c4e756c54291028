/*
 * Finds the bubbles that have lost their support by flooding outward from the anchors and
 * returning what the flood never reached. DropItems takes its starting cells from AnchorKeys,
 * spreads through occupied neighbours, then lists the unreached keys. The searches only read the
 * board. Keys taken from unordered containers are sorted before use, so hash order never shows in
 * a result.
 */
#include "game/board/search/unheld_search.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "game/board/geometry/hex_grid.hpp"

namespace Test_Version {
namespace BoardSearch {

std::vector<int> SortedKeys(const BubbleBoard& board) {
  std::vector<int> keys;
  for (const int key : board.bubbleMatrix.GetKeys()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool IsNullRowCol(const BubbleBoard& board, int row, int col) {
  // The table accepts columns up to 65535, so a stored cell can still lie off the grid.
  return !HexGrid::isVaildRowCol(row, col) || !board.bubbleMatrix.Exist(row, col);
}

std::vector<int> CobwebBubbles(const BubbleBoard& board) {
  // Sorting only the cobweb keys keeps the drop search to one sort of the whole table.
  std::vector<int> keys;
  for (const int key : board.bubbleMatrix.GetKeys()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(row, col);
    // A key can outlast its bubble: GetBubbleCtrlAt gives nullptr once the bubble has been
    // destroyed.
    if (bubble != nullptr && HasFlag(bubble->StateMask(), StateType::cobweb)) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<int> AnchorKeys(const BubbleBoard& board, int row, const std::unordered_set<int>& fixedPoints) {
  std::vector<int> keys;
  for (int col = 0; col <= 10; ++col) {
    if (!IsNullRowCol(board, row, col)) keys.push_back(HexGrid::rowColToHashKey(row, col));
  }
  const std::vector<int> cobwebs = CobwebBubbles(board);
  // A key can now appear twice, for instance a cell of the row that also holds a cobweb; DropItems
  // skips such a repeat on the grid through its reached marks.
  keys.insert(keys.end(), cobwebs.begin(), cobwebs.end());
  std::vector<int> anchors(fixedPoints.begin(), fixedPoints.end());
  std::sort(anchors.begin(), anchors.end());
  keys.insert(keys.end(), anchors.begin(), anchors.end());
  return keys;
}

std::vector<int> DropItems(const BubbleBoard& board, const std::unordered_set<int>& fixedPoints) {
  const std::vector<int> keys = SortedKeys(board);
  if (keys.empty()) return {};
  // A flat grid of the board's rows: the walk touches every cell several times.
  int lowest = 0;
  // The row sits above the low 16 bits: key 196613 is 3 * 65536 + 5, so the shift gives row 3.
  // With that as the lowest row the grid has 4 * 11 = 44 slots, and (3, 5) is slot 38.
  for (const int key : keys) lowest = std::max(lowest, key >> 16);
  constexpr int kCols = 11;
  const auto index = [](int row, int col) { return static_cast<std::size_t>(row) * kCols + static_cast<std::size_t>(col); };
  std::vector<std::uint8_t> occupied(static_cast<std::size_t>(lowest + 1) * kCols, 0);
  std::vector<std::uint8_t> reached(occupied.size(), 0);
  for (const int key : keys) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (HexGrid::isVaildRowCol(row, col)) occupied[index(row, col)] = 1;
  }
  std::vector<int> queue;
  queue.reserve(keys.size());
  // Anchors hold their neighbours whether or not they are occupied; one off the grid only
  // passes its hold on.
  for (const int key : AnchorKeys(board, 0, fixedPoints)) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    const bool onGrid = HexGrid::isVaildRowCol(row, col) && row <= lowest;
    // An anchor below the lowest occupied row has no slot in reached, so it is queued unmarked.
    if (onGrid && reached[index(row, col)] != 0) continue;
    if (onGrid) reached[index(row, col)] = 1;
    queue.push_back(key);
  }
  // The queue grows during the walk and may reallocate, so it is walked by index and not by
  // iterator.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(queue[i], row, col);
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, row, col, nr, nc);
      if (!HexGrid::isVaildRowCol(nr, nc) || nr > lowest) continue;
      const std::size_t at = index(nr, nc);
      // Empty cells pass no hold on: with bubbles only in rows 0, 1 and 3 and no other anchors,
      // row 3 stays unreached.
      if (occupied[at] == 0 || reached[at] != 0) continue;
      reached[at] = 1;
      queue.push_back(HexGrid::rowColToHashKey(nr, nc));
    }
  }
  std::vector<int> unheld;
  for (const int key : keys) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    // Validity is tested first because an off-grid cell could borrow another's slot: (0, 11) and
    // (1, 0) both compute to 11.
    if (!HexGrid::isVaildRowCol(row, col) || reached[index(row, col)] == 0) unheld.push_back(key);
  }
  return unheld;
}

} // namespace BoardSearch
} // namespace Test_Version
