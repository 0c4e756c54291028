// The ranges special bubbles take with them, and the waves that carry them out, on small boards.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/board/effects/thunder_manager.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red

struct Item {
  int row;
  int col;
  float spread;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << "(" << item.row << ", " << item.col << " @ " << item.spread << ")";
}

using Cells = std::vector<std::pair<int, int>>;

// Every cell of rows 0..rows-1, less the holes.
Cells FullRows(int rows, const std::set<std::pair<int, int>>& holes = {}) {
  Cells cells;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < 11; ++col) {
      if (HexGrid::isVaildRowCol(row, col) && !holes.contains({row, col})) cells.emplace_back(row, col);
    }
  }
  return cells;
}

class RangeTest : public LevelSceneTest {
 protected:
  // A level of red colour bubbles on the cells, begun.
  void StartBoard(const Cells& cells) {
    std::vector<std::vector<int>> level;
    for (const auto& [row, col] : cells) level.push_back({col, row, 2, R});
    WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
    StartLevel();
  }

  _BubbleBaseController* At(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col); }
};

TEST_F(RangeTest, EachSpecialTypeTakesItsCellsAtItsSpreadTimesInItsOrder) {
  struct Case {
    std::string name;
    Cells board;
    BubbleType type;
    int row;
    int col;
    // -1: the window the level begins with.
    int baseRow;
    std::vector<Item> items;
    // The lightning path's cells, thunder only.
    Cells chain;
  };
  const Case cases[] = {
      {"bomb: the six neighbours in neighbour order",
       FullRows(3),
       BubbleType::Bomb,
       1,
       4,
       -1,
       {{0, 4, 0.05f}, {0, 5, 0.05f}, {1, 3, 0.05f}, {1, 5, 0.05f}, {2, 4, 0.05f}, {2, 5, 0.05f}},
       {}},
      {"cross in column 3 of a full even row: decreasing spread, the later column after an equal one",
       FullRows(3),
       BubbleType::Cross,
       2,
       3,
       -1,
       {{2, 10, 0.35f},
        {2, 9, 0.30f},
        {2, 8, 0.25f},
        {2, 7, 0.20f},
        {2, 0, 0.15f},
        {2, 6, 0.15f},
        {2, 1, 0.10f},
        {2, 5, 0.10f},
        {2, 2, 0.05f},
        {2, 4, 0.05f}},
       {}},
      {"right arrow from column 9 reaches column 10 only", FullRows(1), BubbleType::ArrowRight, 0, 9, -1,
       {{0, 10, 0.05f}}, {}},
      {"right arrow from the last column gives nothing", FullRows(1), BubbleType::ArrowRight, 0, 10, -1, {}, {}},
      {"left arrow: the whole row to its left, nearest first", FullRows(1), BubbleType::ArrowLeft, 0, 3, -1,
       {{0, 2, 0.05f}, {0, 1, 0.10f}, {0, 0, 0.15f}}, {}},
      {"up-left arrow counts the empty cell and stops one row above the window",
       FullRows(5, {{3, 3}}),
       BubbleType::ArrowUpperLeft,
       4,
       4,
       2,
       {{2, 3, 0.10f}, {1, 2, 0.15f}},
       {}},
      {"up-right arrow in the window's top row", FullRows(3), BubbleType::ArrowUpperRight, 2, 4, 2, {{1, 4, 0.05f}},
       {}},
      {"an arrow outside the window does nothing", FullRows(3), BubbleType::ArrowRight, 1, 4, 2, {}, {}},
      {"thunder with empty upper and side neighbours: its ring, then its own cell",
       {{0, 0}, {1, 4}, {2, 4}, {2, 5}},
       BubbleType::Thunder,
       1,
       4,
       -1,
       {{2, 4, 0.05f}, {2, 5, 0.05f}, {1, 4, 0.0f}},
       {{1, 4}}},
      {"lightning path stops at its third cell two or more steps away",
       FullRows(7),
       BubbleType::Thunder,
       6,
       5,
       -1,
       {{2, 3, 0.20f},
        {3, 3, 0.15f},
        {4, 4, 0.10f},
        {5, 4, 0.05f},
        {5, 5, 0.05f},
        {6, 4, 0.05f},
        {6, 6, 0.05f},
        {6, 5, 0.0f}},
       {{6, 5}, {5, 4}, {4, 4}, {3, 3}, {2, 3}}},
      {"the path takes up-right, then right, where up-left is empty",
       {{0, 7}, {1, 5}, {1, 6}, {2, 4}, {2, 5}},
       BubbleType::Thunder,
       2,
       5,
       -1,
       {{0, 7, 0.15f}, {1, 6, 0.10f}, {1, 5, 0.05f}, {2, 4, 0.05f}, {2, 5, 0.0f}},
       {{2, 5}, {1, 5}, {1, 6}, {0, 7}}},
      {"a colour bubble has no range", FullRows(2), BubbleType::Color, 1, 4, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* thunder = engine::GameObject::Create("thunder manager", content)->AddComponent<_ThunderManager>();
    StartBoard(c.board);
    if (c.baseRow >= 0) {
      manager->board().baseRow = c.baseRow;
      manager->board().topRow = c.baseRow + HexGrid::_maxShownRow;
    }
    _BubbleBaseController* special = At(c.row, c.col);
    ASSERT_NE(special, nullptr);
    special->SetBubbleType(c.type);
    // The wave takes the bubble off the board before it asks for its range.
    manager->board().eraseBubbleFromStage(c.row, c.col);
    std::vector<EraseItem> range{{0, EraseType::Hit, 9.0f}};
    EXPECT_EQ(manager->checkEraseItemPerform(special, c.row, c.col, range), !c.items.empty());
    std::vector<Item> got;
    for (const EraseItem& item : range) {
      int row = 0;
      int col = 0;
      HexGrid::hashKeyToRowCol(item.hashKey, row, col);
      EXPECT_EQ(item.eraseType, EraseType::Effect);
      // Spread times are sums of 0.05 steps: compared to the float step.
      got.push_back({row, col, static_cast<float>(static_cast<int>(item.spreadTime / 0.05f + 0.5f)) * 0.05f});
    }
    std::vector<Item> want;
    for (const Item& item : c.items) {
      want.push_back({item.row, item.col, static_cast<float>(static_cast<int>(item.spread / 0.05f + 0.5f)) * 0.05f});
    }
    EXPECT_EQ(got, want);
    std::vector<engine::Vector3> track;
    while (!thunder->trackPositions.empty()) {
      track.push_back(thunder->trackPositions.front());
      thunder->trackPositions.pop();
    }
    ASSERT_EQ(track.size(), c.chain.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
      const engine::Vector2 centre = manager->board().getBubbleLocalPosition(c.chain[i].first, c.chain[i].second);
      EXPECT_FLOAT_EQ(track[i].x, centre.x) << i;
      EXPECT_FLOAT_EQ(track[i].y, centre.y) << i;
      EXPECT_EQ(track[i].z, 0.0f);
    }
  }
}

} // namespace
} // namespace Test_Version::testing
