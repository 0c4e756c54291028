/*
 * Rates colours for the next shot: EdgeColorMask collects the colours exposed at the open side of
 * the board, and ColorScore weighs what one colour would hit from the reachable cells.
 */
#include "game/board/search/color_score.hpp"

#include <algorithm>
#include <unordered_set>

#include "game/board/geometry/hex_grid.hpp"
#include "game/board/search/color_group.hpp"

namespace Test_Version {
namespace BoardSearch {
namespace {

// Cobwebs and open golems double a group's weight.
constexpr int kDoublingStates = static_cast<int>(StateType::cobweb) | static_cast<int>(StateType::golem_on);

} // namespace

int EdgeColorMask(const BubbleBoard& board) {
  std::vector<int> list;
  std::unordered_set<int> listed;
  for (int col = 0; col <= 10; ++col) {
    const int key = HexGrid::rowColToHashKey(board.topRow, col);
    if (listed.insert(key).second) list.push_back(key);
  }
  int result = 0;
  for (std::size_t i = 0; i < list.size() && result <= 30; ++i) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(list[i], row, col);
    const _BubbleBaseController* bubble = board.bubbleMatrix.Get(row, col);
    if (bubble != nullptr && !BlocksGroup(*bubble)) {
      result |= static_cast<int>(bubble->BubbleColor());
      // A bubble that does not block adds its colour and ends the walk there; only empty or
      // blocked cells pass it on to their neighbours.
      continue;
    }
    for (int n = 0; n < 6; ++n) {
      int nRow = 0;
      int nCol = 0;
      HexGrid::neighborRowColAt(n, row, col, nRow, nCol);
      if (!board.isVisibleRowCol(nRow, nCol)) continue;
      const int key = HexGrid::rowColToHashKey(nRow, nCol);
      if (listed.insert(key).second) list.push_back(key);
    }
  }
  return result;
}

ColorScoreResult ColorScore(const BubbleBoard& board, const std::vector<int>& reachable, BubbleColor color,
                            BubbleColor shootColor, bool antiRule) {
  std::unordered_set<int> counted;
  float score = 0.0f;
  // Both rules steer away from the color about to be shot: the normal rule shuns its help,
  // the anti rule its weakness.
  const float shootFactor = color != shootColor ? 1.0f : antiRule ? 100.0f : 0.05f;
  const int windowTop = std::max(board.baseRow, 0);
  for (const int key : reachable) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    std::vector<int> group = FloodColorGroup(board, row, col, color, true);
    // The landing cell and two bubbles of the color make a match.
    if (!antiRule && group.size() < 3) continue;
    // Removes the landing cell and bubbles credited to earlier cells, so the order of reachable
    // affects the score. The normal rule tested the full group above, whereas the anti rule needs
    // two new bubbles left after this.
    std::erase_if(group, [&](int cell) { return cell == key || counted.contains(cell); });
    if (antiRule && group.size() < 2) continue;
    // Falls linearly with the row: 1.2 at windowTop and 1.0 eleven rows further on.
    float weight = (static_cast<float>(row - windowTop) / -11.0f + 1.0f) * 0.2f + 1.0f;
    for (const int cell : group) {
      int cellRow = 0;
      int cellCol = 0;
      HexGrid::hashKeyToRowCol(cell, cellRow, cellCol);
      const _BubbleBaseController* bubble = board.bubbleMatrix.Get(cellRow, cellCol);
      if (bubble == nullptr) continue;
      // Factors multiply across the group, so two cobwebs give 4. The state is tested first, so a
      // cobwebbed bird egg counts 2, not 15.
      if ((static_cast<int>(bubble->StateMask()) & kDoublingStates) != 0) {
        weight *= 2.0f;
      } else if (bubble->BubbleType() == BubbleType::BirdEgg) {
        weight *= 15.0f;
      } else if (bubble->BubbleType() == BubbleType::Pixie) {
        weight *= 1.2f;
      }
    }
    counted.insert(group.begin(), group.end());
    // Two new plain bubbles at windowTop give 1.2 * 1 * 2 / 3 = 0.8; in the shoot colour that
    // becomes 0.04 under the normal rule and 80 under the anti rule.
    score += weight * shootFactor * static_cast<float>(group.size()) / 3.0f;
  }
  return {score, counted.size()};
}

} // namespace BoardSearch
} // namespace Test_Version
