/*
 * Pins down the board's hexagonal grid with worked tables: cell centres and the way back from a
 * point to its cell, axial rounding, board and window limits, packed keys, neighbours, distances
 * and the scroll end value. Odd rows sit half a cell to the right and have one column fewer, and
 * most tables probe that parity, including on negative rows. Key and distance cases also run
 * through HexagonPoint, so the two types must agree.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/board/geometry/hex_grid.hpp"
#include "game/board/geometry/hexagon_point.hpp"

namespace Test_Version {
namespace {

std::string CellName(int row, int col) {
  // Appended piece by piece: g++ 12 warns falsely on "(" + std::to_string(...).
  std::string name = "(";
  name += std::to_string(row);
  name += ", ";
  name += std::to_string(col);
  name += ")";
  return name;
}

// Horizontal and vertical pitch of the centre formula, which are not 2R and rowGap.
constexpr double kPitch = 0.9799425;
// The small difference from rowGap matters: 0.8487049 - 0.84868 is about 0.000025 a row, which
// already exceeds the 1e-5 tolerance below and grows to about 0.0006 by row 25.
constexpr double kRowPitch = 0.84868;

// Odd rows add half a pitch, and row -1 counts as odd. Cell (25, 3) is therefore at x = -4.91 +
// 3.5 * 0.9799425 = -1.4802.
TEST(HexGridTest, CellCentresFollowTheGridFormula) {
  const HexGrid grid;
  struct Case {
    int row, col;
    double x, y;
  };
  const std::vector<Case> cases = {
      {0, 0, -4.91, -0.49},
      {0, 10, -4.91 + 10 * kPitch, -0.49},
      {1, 0, -4.91 + 0.5 * kPitch, -0.49 - kRowPitch},
      {1, 9, -4.91 + 9.5 * kPitch, -0.49 - kRowPitch},
      {2, 5, -4.91 + 5 * kPitch, -0.49 - 2 * kRowPitch},
      {25, 3, -4.91 + 3.5 * kPitch, -0.49 - 25 * kRowPitch},
      {-1, 0, -4.91 + 0.5 * kPitch, -0.49 + kRowPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CellName(c.row, c.col));
    const engine::Vector2 p = grid.getBubbleLocalPosition(c.row, c.col);
    EXPECT_NEAR(p.x, c.x, 1e-5);
    EXPECT_NEAR(p.y, c.y, 1e-5);
  }
  // Row 0 hangs exactly one radius under the origin.
  EXPECT_EQ(grid.getBubbleLocalPosition(0, 0), engine::Vector2(-5.4f + 0.49f, -0.49f));

  HexGrid moved;
  moved.originPosition = {1.0f, 2.0f};
  const engine::Vector2 shifted = moved.getBubbleLocalPosition(2, 5);
  const engine::Vector2 base = grid.getBubbleLocalPosition(2, 5);
  // The default origin is (-5.4, 0), so moving it to (1, 2) shifts each coordinate by 1 + 5.4 =
  // 6.4 and 2 - 0 = 2.
  EXPECT_NEAR(shifted.x - base.x, 6.4, 1e-5);
  EXPECT_NEAR(shifted.y - base.y, 2.0, 1e-5);
}

TEST(HexGridTest, EveryCellCentreAndPointsInsideItMapBackToThatCell) {
  HexGrid grid;
  for (engine::Vector2 origin : {engine::Vector2(-5.4f, 0.0f), engine::Vector2(-5.4f, 3.7f)}) {
    grid.originPosition = origin;
    for (int row : {0, 1, 2, 3, 4, 5, 40, 41}) {
      const int lastCol = (row & 1) != 0 ? 9 : 10;
      for (int col = 0; col <= lastCol; ++col) {
        const engine::Vector2 centre = grid.getBubbleLocalPosition(row, col);
        // Each offset is shorter than the 0.49 radius, so the point stays inside its own cell.
        for (engine::Vector2 offset : {engine::Vector2(0, 0), engine::Vector2(0.4f, 0), engine::Vector2(-0.4f, 0),
                                       engine::Vector2(0, 0.3f), engine::Vector2(0, -0.3f)}) {
          // No cell in these loops has -7, so a lookup that left its outputs unwritten would fail.
          int foundRow = -7;
          int foundCol = -7;
          grid.NearestRowCol(centre + offset, foundRow, foundCol);
          ASSERT_EQ(std::make_pair(foundRow, foundCol), std::make_pair(row, col))
              << "point " << (centre + offset).x << ", " << (centre + offset).y;
        }
      }
    }
  }
  // Left of the first column and above row 0 land on cells off the board.
  grid.originPosition = {-5.4f, 0.0f};
  int row = 0;
  int col = 0;
  grid.NearestRowCol(grid.getBubbleLocalPosition(0, 0) + engine::Vector2(-0.98f, 0), row, col);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(0, -1));
  // Rows 1 and -1 are both shifted, so going straight up two row pitches keeps column 3.
  grid.NearestRowCol(grid.getBubbleLocalPosition(1, 3) + engine::Vector2(0, 2 * 0.84868f), row, col);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(-1, 3));
}

// The third coordinate is s = -q - r, and the rounded three must sum to 0. For (0.4, 0.4), s =
// -0.8 rounds to -1 while q and r round to 0; q and r tie for the largest error, r is recomputed
// as 1, and the cell is (1, 0). The column also gains half the row: (-2.5, 2) rounds to q -2, r 2,
// giving column -2 + 1 = -1.
TEST(HexGridTest, RoundAxialTakesHalvesToEvenAndKeepsTiesAsRounded) {
  struct Case {
    float q, r;
    int row, col;
    const char* why;
  };
  const std::vector<Case> cases = {
      {0.5f, 0.0f, 0, 0, "q 0.5 rounds to 0, not up to 1"},
      {2.5f, 0.0f, 0, 2, "q 2.5 rounds to 2"},
      {3.5f, 0.0f, 0, 4, "q 3.5 rounds to 4"},
      {-0.5f, 1.0f, 1, 0, "q -0.5 rounds to 0, not away from zero"},
      {-2.5f, 2.0f, 2, -1, "q -2.5 rounds to -2"},
      {0.4f, 0.4f, 1, 0, "equal q and r errors: r is fixed, not q"},
      {0.6f, 0.6f, 0, 1, "equal q and r errors above the middle"},
      {1.2f, 0.3f, 0, 1, "plain rounding"},
      {0.3f, 0.3f, 0, 0, "s error largest: nothing changes"},
      {0.9f, -1.4f, -1, 0, "negative row"},
  };
  for (const Case& c : cases) {
    int row = -99;
    int col = -99;
    HexGrid::roundAxial(c.q, c.r, row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.row, c.col)) << c.why;
  }
}

// Even rows take columns 0 to 10 and odd rows 0 to 9, which is why (500, 3) passes and (501, 10)
// fails.
TEST(HexGridTest, BoardMembershipAndTheVisibleWindow) {
  struct Case {
    int row, col;
    bool valid;
  };
  const std::vector<Case> cases = {
      {0, 0, true},   {0, 10, true},  {1, 10, false}, {1, 9, true},  {0, 11, false}, {0, -1, false},
      {-1, 0, false}, {500, 3, true}, {501, 10, false}, {12, 10, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexGrid::isVaildRowCol(c.row, c.col), c.valid) << CellName(c.row, c.col);
  }

  HexGrid grid;
  // The window includes baseRow and excludes topRow, so rows 2 to 12 are visible. Cell (3, 10) is
  // inside that span but fails on its column.
  grid.baseRow = 2;
  grid.topRow = 13;
  EXPECT_TRUE(grid.isVisibleRowCol(2, 0));
  EXPECT_TRUE(grid.isVisibleRowCol(12, 10));
  EXPECT_FALSE(grid.isVisibleRowCol(1, 0));
  EXPECT_FALSE(grid.isVisibleRowCol(13, 0));
  EXPECT_FALSE(grid.isVisibleRowCol(3, 10));
  EXPECT_EQ(grid.getStageRow(5), 3);
  // A negative base counts as 0 here: row 5 stays 5 rather than becoming 8.
  grid.baseRow = -3;
  EXPECT_EQ(grid.getStageRow(5), 5);
}

// The row fills the high 16 bits and the column the low 16, so (3, 4) gives 3 * 65536 + 4 =
// 0x30004.
TEST(HexGridTest, KeysAreTotalAndRoundTripOnTheBoardsRange) {
  struct Case {
    int row, col, key;
  };
  const std::vector<Case> cases = {
      {0, 0, 0},          {0, 5, 5},          {3, 4, 0x30004},   {1, 65535, 0x1FFFF},
      {32767, 0, 0x7FFF0000}, {-1, -1, -1}, {-1, 0, -65536},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexGrid::rowColToHashKey(c.row, c.col), c.key) << CellName(c.row, c.col);
    EXPECT_EQ(HexagonPoint::getUniqueCode(c.row, c.col), c.key) << CellName(c.row, c.col);
  }
  for (int row : {0, 1, 2, 500, 32767}) {
    for (int col : {0, 1, 10, 65535}) {
      int r = -1;
      int c = -1;
      HexGrid::hashKeyToRowCol(HexGrid::rowColToHashKey(row, col), r, c);
      EXPECT_EQ(std::make_pair(r, c), std::make_pair(row, col));
    }
  }
  // The recycled bubble's cell decodes with the sign kept.
  int row = 0;
  int col = 0;
  // Key -1 has all bits set, so the low half reads as 65535. Column -1 does not survive the round
  // trip, and code that decodes this key must not expect it.
  HexGrid::hashKeyToRowCol(-1, row, col);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(col, 65535);
}

// Parity decides the diagonal columns: from even row 2, column 5 leads up to columns 4 and 5,
// while from odd row 1 it leads to 5 and 6. Callers relying on search order depend on the index
// order listed here.
TEST(HexGridTest, NeighboursInSearchOrderAndDistances) {
  struct Case {
    int row, col;
    std::vector<std::pair<int, int>> expected;  // upper-left, upper-right, left, right, lower-left, lower-right
  };
  const std::vector<Case> cases = {
      {2, 5, {{1, 4}, {1, 5}, {2, 4}, {2, 6}, {3, 4}, {3, 5}}},
      {1, 5, {{0, 5}, {0, 6}, {1, 4}, {1, 6}, {2, 5}, {2, 6}}},
      {0, 0, {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}},
      {-1, 3, {{-2, 3}, {-2, 4}, {-1, 2}, {-1, 4}, {0, 3}, {0, 4}}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 6; ++i) {
      int row = 0;
      int col = 0;
      HexGrid::neighborRowColAt(i, c.row, c.col, row, col);
      EXPECT_EQ(std::make_pair(row, col), c.expected[i]) << CellName(c.row, c.col) << " index " << i;
      EXPECT_EQ(HexGrid::getDistanceByRowCol(c.row, c.col, row, col), 1);
    }
  }
  int row = 0;
  int col = 0;
  // Valid indexes are 0 to 5, so these calls sit just outside each end.
  EXPECT_THROW(HexGrid::neighborRowColAt(-1, 2, 5, row, col), std::out_of_range);
  EXPECT_THROW(HexGrid::neighborRowColAt(6, 2, 5, row, col), std::out_of_range);

  struct Distance {
    int row1, col1, row2, col2, distance;
  };
  // A diagonal step also moves half a column sideways. From (3, 0) to (0, 9), three steps up cover
  // 1.5 columns, from x 0.5 to 2, and seven more along the row make 10.
  const std::vector<Distance> distances = {
      {0, 0, 1, 0, 1}, {0, 0, 1, 1, 2}, {2, 5, 2, 5, 0}, {0, 0, 0, 10, 10},
      {0, 0, 4, 0, 4}, {0, 0, 4, 2, 4}, {3, 0, 0, 9, 10},  {5, 2, 1, 7, 7},
  };
  for (const Distance& d : distances) {
    EXPECT_EQ(HexGrid::getDistanceByRowCol(d.row1, d.col1, d.row2, d.col2), d.distance)
        << CellName(d.row1, d.col1) << " to " << CellName(d.row2, d.col2);
    EXPECT_EQ(HexGrid::getDistanceByRowCol(d.row2, d.col2, d.row1, d.col1), d.distance);
    EXPECT_EQ(HexagonPoint(d.row1, d.col1, 0, EraseType::Null).getDistance(d.row2, d.col2), d.distance);
  }
}

// In units of rowGap, the tested rows at or below 0 end at the row minus 0.5, and the positive
// ones at the row plus 0.3. Row 1 gives 1.3 * 0.8487049, about 1.1033.
TEST(HexGridTest, StageScrollEndsHalfARowLowAtTheTopAndPointThreeRowUpBelowIt) {
  const HexGrid grid;
  EXPECT_FLOAT_EQ(grid.rowGap, 0.8487049f);
  EXPECT_FLOAT_EQ(grid.calculateEndValue(0), -0.5f * grid.rowGap);
  EXPECT_FLOAT_EQ(grid.calculateEndValue(1), 1.3f * grid.rowGap);
  EXPECT_FLOAT_EQ(grid.calculateEndValue(15), 15.3f * grid.rowGap);
  EXPECT_FLOAT_EQ(grid.calculateEndValue(-2), -2.5f * grid.rowGap);
}

} // namespace
} // namespace Test_Version
