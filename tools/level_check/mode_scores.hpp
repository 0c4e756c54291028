#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace level_check {

// A board cell: row, column.
using Cell = std::pair<int, int>;
// Whether a cell holds a bubble.
using Taken = std::function<bool(int row, int col)>;

// The dragon's climb, by level play's rules: through free cells only, never below the row
// after max(its row, topRow), neighbours visited upper left, upper right, left, right, lower
// left, lower right.

// The highest free cell the dragon reaches from its cell, by level play's own search; of
// several in that row, the first one the breadth-first walk visits.
Cell DragonClimb(const Taken& taken, Cell dragon, int topRow);

// The fewest bubbles that stand between the dragon and row 0, over every way up within its
// rows: 0 once a free way is open.
int BubblesInTheWay(const Taken& taken, Cell dragon, int topRow);

// A bubble a shot erases: in its match, or by the range of a special bubble.
struct ErasedBubble {
  Cell cell;
  bool pixie = false;
  bool matched = false;
};

// What a boss loses to the bubbles a shot erases. A boss hurt by matches loses 1 for each
// matched track bubble (on a cell of a track past its entry point); one hurt by pixies loses 3
// for each pixie, matched or taken by an effect, whose bee flies to it.
int BossDamage(const std::vector<ErasedBubble>& erased, bool hurtByPixies, const std::set<Cell>& trackCells);

} // namespace level_check
