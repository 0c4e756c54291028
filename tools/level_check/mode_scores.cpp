#include "tools/level_check/mode_scores.hpp"

#include <algorithm>
#include <deque>
#include <map>

#include "game/board/geometry/hex_grid.hpp"
#include "game/play/controller/game_manager.hpp"

namespace level_check {
namespace {

using Test_Version::HexGrid;

constexpr int kPerBee = 3;

// The neighbours the dragon may step to: on the board and within the row limit.
std::vector<Cell> Steps(Cell at, int limit) {
  std::vector<Cell> steps;
  for (int n = 0; n < 6; ++n) {
    int row = 0;
    int col = 0;
    HexGrid::neighborRowColAt(n, at.first, at.second, row, col);
    if (row <= limit && HexGrid::isVaildRowCol(row, col)) steps.emplace_back(row, col);
  }
  return steps;
}

int RowLimit(Cell dragon, int topRow) { return std::max(dragon.first, topRow) + 1; }

} // namespace

Cell DragonClimb(const Taken& taken, Cell dragon, int topRow) {
  Cell best = dragon;
  Test_Version::_GameManager::findHighestPoint(taken, topRow, dragon.first, dragon.second, best.first, best.second);
  return best;
}

int BubblesInTheWay(const Taken& taken, Cell dragon, int topRow) {
  const int limit = RowLimit(dragon, topRow);
  // Fewest bubbles passed to reach each cell, the cell's own included: a walk where a free
  // step costs nothing and a bubble costs one.
  std::map<Cell, int> cost{{dragon, 0}};
  std::deque<Cell> open{dragon};
  int best = -1;
  while (!open.empty()) {
    const Cell at = open.front();
    open.pop_front();
    const int here = cost.at(at);
    if (at.first == 0 && (best < 0 || here < best)) best = here;
    for (const Cell& next : Steps(at, limit)) {
      const int step = taken(next.first, next.second) ? 1 : 0;
      const auto known = cost.find(next);
      if (known != cost.end() && known->second <= here + step) continue;
      cost[next] = here + step;
      if (step == 0) open.push_front(next);
      else open.push_back(next);
    }
  }
  return best;
}

int BossDamage(const std::vector<ErasedBubble>& erased, bool hurtByPixies, const std::set<Cell>& trackCells) {
  int damage = 0;
  for (const ErasedBubble& bubble : erased) {
    if (hurtByPixies) damage += bubble.pixie ? kPerBee : 0;
    else damage += bubble.matched && trackCells.count(bubble.cell) != 0 ? 1 : 0;
  }
  return damage;
}

} // namespace level_check
