#include "tools/level_check/mode_scores.hpp"

#include <algorithm>
#include <deque>
#include <map>

#include "game/board/geometry/hex_grid.hpp"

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

std::optional<Cell> DragonEnterCell(const Taken& taken, int topRow) {
  for (int row = topRow; row >= 1; --row) {
    for (int col = 0; HexGrid::isVaildRowCol(row, col); ++col) {
      if (!taken(row, col)) return Cell{row, col};
    }
  }
  return std::nullopt;
}

Cell DragonClimb(const Taken& taken, Cell dragon, int topRow) {
  const int limit = RowLimit(dragon, topRow);
  Cell best = dragon;
  bool found = false;
  std::vector<Cell> visited{dragon};
  std::set<Cell> listed{dragon};
  for (std::size_t i = 0; i < visited.size(); ++i) {
    const Cell at = visited[i];
    if ((!found || at.first < best.first) && !taken(at.first, at.second)) {
      found = true;
      best = at;
    }
    for (const Cell& next : Steps(at, limit)) {
      if (taken(next.first, next.second) || !listed.insert(next).second) continue;
      visited.push_back(next);
    }
  }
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
