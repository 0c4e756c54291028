// The dragon's searches on small boards: its entry cell, the highest free cell it can reach,
// the path there, and the bubbles a window shift drops.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/log.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red
constexpr int kColor = 2;
constexpr int kCobwebCode = 1 << (15 - 5);

using Cell = std::pair<int, int>;
using Cells = std::vector<Cell>;

// Every cell of rows 0..rows-1, less the free ones.
Cells FullRows(int rows, const std::set<Cell>& free = {}) {
  Cells cells;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; HexGrid::isVaildRowCol(row, col); ++col) {
      if (!free.contains({row, col})) cells.emplace_back(row, col);
    }
  }
  return cells;
}

// Row `row` from column `from` to `to`, both included.
std::set<Cell> RowRun(int row, int from, int to) {
  std::set<Cell> cells;
  for (int col = from; col <= to; ++col) cells.insert({row, col});
  return cells;
}

std::set<Cell> Join(std::initializer_list<std::set<Cell>> parts) {
  std::set<Cell> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

class SoarSearchTest : public LevelSceneTest {
 protected:
  // A level of red colour bubbles on the cells (cobwebs where asked), begun as Classic; the
  // searches read only the table and the window.
  void StartBoard(const Cells& cells, const std::set<Cell>& cobwebs = {}) {
    std::vector<std::vector<int>> level;
    for (const auto& [row, col] : cells) {
      level.push_back({col, row, kColor, R, cobwebs.contains({row, col}) ? kCobwebCode : 0});
    }
    WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
    StartLevel();
    ASSERT_EQ(manager->board().bubbleMatrix.Count(), static_cast<int>(cells.size()));
  }

  // One case of a table on a fresh scene: full rows but the free cells, and the window's
  // lower edge moved to topRow unless it is 0.
  void StartCase(int rows, const std::set<Cell>& free, int topRow) {
    TearDown();
    SetUp();
    StartBoard(FullRows(rows, free));
    if (topRow != 0) manager->board().topRow = topRow;
  }

  // The cells of a track, read back from its centres.
  Cells TrackCells(const std::vector<engine::Vector2>& track) const {
    Cells cells;
    for (const engine::Vector2& point : track) {
      int row = 0;
      int col = 0;
      manager->board().NearestRowCol(point, row, col);
      EXPECT_LT((manager->board().getBubbleLocalPosition(row, col) - point).sqrMagnitude(), 1e-8f);
      cells.emplace_back(row, col);
    }
    return cells;
  }

  static Cells KeyCells(const std::vector<int>& keys) {
    Cells cells;
    for (const int key : keys) {
      int row = 0;
      int col = 0;
      HexGrid::hashKeyToRowCol(key, row, col);
      cells.emplace_back(row, col);
    }
    return cells;
  }
};

TEST_F(SoarSearchTest, EntryIsTheFirstFreeCellOfTheLowestRowWithOne) {
  struct Case {
    const char* name;
    int rows;
    std::set<Cell> free;
    int topRow;  // 0: the window the level start computed
    bool found;
    Cell cell;
  };
  const std::vector<Case> cases = {
      {"below the bubbles, column 0", 4, {}, 0, true, {4, 0}},
      {"the window's last row before the rows above it", 4, {{3, 6}, {3, 4}, {1, 0}}, 3, true, {3, 4}},
      {"a higher row when the last is full", 4, {{2, 9}, {1, 2}}, 3, true, {2, 9}},
      {"row 0 is never taken", 4, {{0, 5}}, 3, false, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase(c.rows, c.free, c.topRow);
    engine::Log::Capture log;
    int row = 7;
    int col = 7;
    EXPECT_EQ(manager->findDragonEnterPoint(row, col), c.found);
    EXPECT_EQ(Cell(row, col), c.cell);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), c.found ? 0 : 1);
  }
}

TEST_F(SoarSearchTest, HighestPointTakesTheSmallestRowFirstVisited) {
  struct Case {
    const char* name;
    int rows;
    std::set<Cell> free;  // the start included
    Cell start;
    int topRow;  // 0: the window the level start computed
    Cell expected;
  };
  const std::vector<Case> cases = {
      {"upper-left before upper-right", 4, {{2, 5}, {1, 4}, {1, 5}}, {2, 5}, 0, {1, 4}},
      {"only upper-right open", 4, {{2, 5}, {1, 5}}, {2, 5}, 0, {1, 5}},
      {"nothing higher: the own cell", 4, {{2, 5}, {2, 6}}, {2, 5}, 0, {2, 5}},
      {"a free cell walled off is not reached", 4, {{2, 5}, {1, 4}, {0, 3}}, {2, 5}, 0, {1, 4}},
      // (0, 8) is two steps away, (0, 1) eight: the nearer wins over the lower column.
      {"first visited beats a lower column",
       4,
       Join({RowRun(2, 2, 8), {{1, 1}, {0, 1}, {1, 8}, {0, 8}}}),
       {2, 8},
       0,
       {0, 8}},
      // Both five steps away: the left neighbour's branch is walked first.
      {"left before right at equal depth", 2, Join({RowRun(1, 0, 9), {{0, 1}, {0, 10}}}), {1, 5}, 0, {0, 1}},
      // The only way up passes row 4, past the limit max(2, topRow 2) + 1.
      {"rows past the limit are not walked",
       6,
       Join({{{2, 5}, {3, 5}}, RowRun(4, 0, 10), {{3, 0}, {2, 0}, {1, 0}}}),
       {2, 5},
       2,
       {2, 5}},
      {"the same board with the lower window", 6,
       Join({{{2, 5}, {3, 5}}, RowRun(4, 0, 10), {{3, 0}, {2, 0}, {1, 0}}}), {2, 5}, 0, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase(c.rows, c.free, c.topRow);
    int row = -1;
    int col = -1;
    manager->findHighestPoint(c.start.first, c.start.second, row, col);
    EXPECT_EQ(Cell(row, col), c.expected);
  }
}

TEST_F(SoarSearchTest, PathIsAShortestWayThroughFreeCellsWithoutTheStart) {
  struct Case {
    const char* name;
    int rows;
    std::set<Cell> free;
    Cell start;
    Cell goal;
    int topRow;  // 0: the window the level start computed
    std::optional<Cells> expected;
  };
  const std::vector<Case> cases = {
      {"the own cell: an empty track", 4, {{2, 5}}, {2, 5}, {2, 5}, 0, Cells{}},
      {"straight up", 4, {{2, 5}, {1, 5}, {0, 5}}, {2, 5}, {0, 5}, 0, Cells{{1, 5}, {0, 5}}},
      // Two ways of two steps: the upper-left one joins the open list first.
      {"equal ways: the earlier node", 4, {{2, 5}, {1, 4}, {1, 5}, {0, 5}}, {2, 5}, {0, 5}, 0,
       Cells{{1, 4}, {0, 5}}},
      {"round a wall",
       4,
       Join({RowRun(2, 2, 5), {{1, 1}, {0, 1}}}),
       {2, 5},
       {0, 1},
       0,
       Cells{{2, 4}, {2, 3}, {2, 2}, {1, 1}, {0, 1}}},
      // Along the last row rather than round through the free row below the board.
      {"the shorter of two corridors",
       3,
       Join({RowRun(2, 0, 3), {{1, 3}, {0, 3}}}),
       {2, 0},
       {0, 3},
       0,
       Cells{{2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}}},
      {"a walled-off goal: none", 4, {{2, 5}, {1, 4}, {0, 3}}, {2, 5}, {0, 3}, 0, std::nullopt},
      {"a goal holding a bubble: none", 4, {{2, 5}, {1, 4}}, {2, 5}, {0, 4}, 0, std::nullopt},
      // The goal found with the old window can lie past the shifted window's limit.
      {"the way needs rows past the limit: none",
       6,
       Join({{{2, 5}, {3, 5}}, RowRun(4, 0, 10), {{3, 0}, {2, 0}, {1, 0}}}),
       {2, 5},
       {1, 0},
       2,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase(c.rows, c.free, c.topRow);
    engine::Log::Capture log;
    const _GameManager::MotionTrack track =
        manager->getMotionTracker(c.start.first, c.start.second, c.goal.first, c.goal.second);
    ASSERT_EQ(track.has_value(), c.expected.has_value());
    EXPECT_EQ(log.Contains("not find"), !c.expected.has_value());
    if (track) {
      EXPECT_EQ(TrackCells(*track), *c.expected);
    }
  }
}

// Steps from the start to every free cell reachable through free cells of rows up to limit.
std::map<Cell, int> StepsFrom(const BubbleBoard& board, Cell start, int limit) {
  std::map<Cell, int> steps{{start, 0}};
  std::deque<Cell> queue{start};
  while (!queue.empty()) {
    const Cell at = queue.front();
    queue.pop_front();
    for (int n = 0; n < 6; ++n) {
      Cell next;
      HexGrid::neighborRowColAt(n, at.first, at.second, next.first, next.second);
      if (next.first > limit || !HexGrid::isVaildRowCol(next.first, next.second)) continue;
      if (board.bubbleMatrix.Exist(next.first, next.second) || steps.contains(next)) continue;
      steps[next] = steps[at] + 1;
      queue.push_back(next);
    }
  }
  return steps;
}

TEST_F(SoarSearchTest, PathsOnScatteredBoardsAreShortestAndExistExactlyWhenTheGoalIsReachable) {
  std::mt19937 random(7);
  for (int board = 0; board < 8; ++board) {
    SCOPED_TRACE(::testing::Message() << "board " << board);
    std::set<Cell> free;
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; HexGrid::isVaildRowCol(row, col); ++col) {
        if (random() % 100 < 45) free.insert({row, col});
      }
    }
    const Cell start{5, static_cast<int>(random() % 10)};
    free.insert(start);
    TearDown();
    SetUp();
    StartBoard(FullRows(6, free));
    const BubbleBoard& grid = manager->board();
    const std::map<Cell, int> steps = StepsFrom(grid, start, std::max(start.first, grid.topRow) + 1);
    for (const Cell& goal : free) {
      SCOPED_TRACE(::testing::Message() << "goal (" << goal.first << ", " << goal.second << ")");
      const _GameManager::MotionTrack track =
          manager->getMotionTracker(start.first, start.second, goal.first, goal.second);
      ASSERT_EQ(track.has_value(), steps.contains(goal));
      if (!track) continue;
      EXPECT_EQ(static_cast<int>(track->size()), steps.at(goal));
      Cell from = start;
      for (const Cell& step : TrackCells(*track)) {
        EXPECT_EQ(HexGrid::getDistanceByRowCol(from.first, from.second, step.first, step.second), 1);
        EXPECT_TRUE(steps.contains(step));
        from = step;
      }
      EXPECT_EQ(from, goal);
    }
    // The highest cell is one of the smallest reachable rows.
    int row = -1;
    int col = -1;
    manager->findHighestPoint(start.first, start.second, row, col);
    ASSERT_TRUE(steps.contains({row, col}));
    for (const auto& [cell, count] : steps) EXPECT_GE(cell.first, row);
  }
}

TEST_F(SoarSearchTest, DragonTrackClimbsFromTheEntryToTheHighestCell) {
  // A channel from below the board up to row 0, two cells wide where it turns.
  const std::set<Cell> channel = Join({{{3, 8}, {3, 9}, {2, 8}, {2, 9}}, RowRun(1, 2, 8), {{0, 2}}});
  StartBoard(FullRows(4, channel));
  int row = -1;
  int col = -1;
  ASSERT_TRUE(manager->findDragonEnterPoint(row, col));
  ASSERT_EQ(Cell(row, col), Cell(4, 0));
  int settleRow = -1;
  int settleCol = -1;
  const _GameManager::MotionTrack track = manager->getDragonMotionTrack(row, col, settleRow, settleCol);
  EXPECT_EQ(Cell(settleRow, settleCol), Cell(0, 2));
  ASSERT_TRUE(track.has_value());
  const Cells cells = TrackCells(*track);
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.back(), Cell(0, 2));
  EXPECT_EQ(std::count(cells.begin(), cells.end(), Cell(4, 0)), 0);
  // Every step goes to a neighbouring free cell.
  Cell from{row, col};
  for (const Cell& step : cells) {
    EXPECT_EQ(HexGrid::getDistanceByRowCol(from.first, from.second, step.first, step.second), 1);
    EXPECT_FALSE(manager->board().bubbleMatrix.Exist(step.first, step.second));
    from = step;
  }
  // Row 4 to column 8, up the turn, then row 1 leftwards.
  EXPECT_EQ(static_cast<int>(cells.size()), 17);
}

TEST(SoarWindowShiftTest, ShiftsOnlyWhenTheGoalNearsTheWindowTop) {
  struct Case {
    int baseRow;
    int settleRow;
    bool shifts;
    int newBaseRow;
    int newTopRow;
  };
  const std::vector<Case> cases = {
      {0, 0, false, 0, 0},  // the top window never shifts
      {0, 3, false, 0, 0},
      {3, 8, false, 0, 0},
      {3, 7, true, 2, 13},
      {6, 6, true, 1, 12},
      {4, 3, true, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "baseRow " << c.baseRow << ", settle row " << c.settleRow);
    int base = -9;
    int top = -9;
    EXPECT_EQ(_GameManager::soarWindowShift(c.baseRow, c.settleRow, base, top), c.shifts);
    if (c.shifts) {
      EXPECT_EQ(base, c.newBaseRow);
      EXPECT_EQ(top, c.newTopRow);
    } else {
      EXPECT_EQ(base, -9);
    }
  }
}

TEST_F(SoarSearchTest, ShiftDropsEverythingBelowTheWindowAndWhatHangsOnlyFromIt) {
  // Rows 0..4 full; a left arm down column 0 to row 14, a bottom run on row 14 and a right arm
  // up column 8 to row 9 that touches nothing else.
  Cells cells = FullRows(5);
  for (int row = 5; row <= 14; ++row) cells.emplace_back(row, 0);
  for (int col = 1; col <= 8; ++col) cells.emplace_back(14, col);
  for (int row = 9; row <= 13; ++row) cells.emplace_back(row, 8);
  Cells belowWindow = {{13, 0}, {13, 8}};
  for (int col = 0; col <= 8; ++col) belowWindow.emplace_back(14, col);
  const Cells rightArm = {{9, 8}, {10, 8}, {11, 8}, {12, 8}};

  struct Case {
    const char* name;
    std::set<Cell> cobwebs;
    bool armFalls;
  };
  const std::vector<Case> cases = {
      {"the arm held only through row 13 falls", {}, true},
      {"a cobweb below the window holds the arm but falls", {{13, 8}}, false},
      {"a cobweb on the bottom run holds nothing above the window", {{14, 4}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartBoard(cells, c.cobwebs);
    BubbleBoard& board = manager->board();
    int base = 0;
    int top = 0;
    ASSERT_TRUE(_GameManager::soarWindowShift(3, 7, base, top));
    board.baseRow = base;
    board.topRow = top;
    std::set<Cell> expected(belowWindow.begin(), belowWindow.end());
    if (c.armFalls) expected.insert(rightArm.begin(), rightArm.end());
    const std::vector<int> keys = manager->getSoarDropItems();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    const Cells dropped = KeyCells(keys);
    EXPECT_EQ(std::set<Cell>(dropped.begin(), dropped.end()), expected);
    EXPECT_EQ(dropped.size(), expected.size());
    // It only answers: the table is as it was.
    EXPECT_EQ(board.bubbleMatrix.Count(), static_cast<int>(cells.size()));
  }
}

} // namespace
} // namespace Test_Version::testing
