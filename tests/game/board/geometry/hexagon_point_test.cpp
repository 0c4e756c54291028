/*
 * Pins down a hex cell value: row and column alone decide equality and hash, the six neighbours
 * come in a fixed clockwise order, and row/column pairs convert to axial coordinates for
 * distances. The tests share no state and build their points directly, so each failure points to
 * one rule.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "game/board/geometry/hexagon_point.hpp"

namespace Test_Version {
namespace {

TEST(HexagonPointTest, IdentityIsTheCellAloneWhileTheTextShowsTheStep) {
  HexagonPoint matched(3, 4, 0, EraseType::Match);
  HexagonPoint hit(3, 4, 7, EraseType::Hit);
  EXPECT_EQ(matched, hit);
  // Equal points must also hash alike, or a hash set could keep the same cell twice.
  EXPECT_EQ(std::hash<HexagonPoint>{}(matched), std::hash<HexagonPoint>{}(hit));
  EXPECT_NE(HexagonPoint(3, 4, 0, EraseType::Match), HexagonPoint(4, 3, 0, EraseType::Match));
  EXPECT_EQ(matched.ToString(), "row: 3 col: 4 step: 0");
  EXPECT_EQ(hit.ToString(), "row: 3 col: 4 step: 7");

  // A wave keeps one entry per cell: the first insertion's step and cause.
  std::unordered_set<HexagonPoint> wave{matched};
  EXPECT_FALSE(wave.insert(hit).second);
  EXPECT_EQ(wave.size(), 1u);
  EXPECT_EQ(wave.begin()->step(), 0);

  // Changing step or cause never moves the point to another cell.
  hit.SetStep(1);
  hit.SetEraseType(EraseType::Drop);
  EXPECT_EQ(hit, matched);
  EXPECT_TRUE(hit.isRowCol(3, 4));
  EXPECT_FALSE(hit.isRowCol(4, 3));
}

TEST(HexagonPointTest, NeighboursRunClockwiseFromTheLeftOneStepFurther) {
  struct Case {
    int row, col;
    std::vector<std::pair<int, int>> expected;  // left, upper-left, upper-right, right, lower-right, lower-left
  };
  // Odd rows sit half a cell to the right, so the columns above and below depend on row parity:
  // from (2, 5) the upper pair is columns 4 and 5, from (1, 5) it is 5 and 6. The corner case
  // shows that neighbours are not clipped to a board and may have negative indexes.
  const std::vector<Case> cases = {
      {2, 5, {{2, 4}, {1, 4}, {1, 5}, {2, 6}, {3, 5}, {3, 4}}},
      {1, 5, {{1, 4}, {0, 5}, {0, 6}, {1, 6}, {2, 6}, {2, 5}}},
      {0, 0, {{0, -1}, {-1, -1}, {-1, 0}, {0, 1}, {1, 0}, {1, -1}}},
  };
  for (const Case& c : cases) {
    const HexagonPoint centre(c.row, c.col, 4, EraseType::Match);
    for (int i = 0; i < 6; ++i) {
      const HexagonPoint n = centre.neighborAt(i);
      SCOPED_TRACE(centre.ToString() + " index " + std::to_string(i));
      EXPECT_EQ(n.row(), c.expected[i].first);
      EXPECT_EQ(n.col(), c.expected[i].second);
      // The step grows from 4 to 5, but the cause is not inherited: a Match centre gives Null
      // neighbours.
      EXPECT_EQ(n.step(), 5);
      EXPECT_EQ(n.eraseType(), EraseType::Null);
      EXPECT_EQ(centre.getDistance(n.row(), n.col()), 1);
    }
  }
  const HexagonPoint point(2, 5, 0, EraseType::Null);
  EXPECT_THROW(point.neighborAt(-1), std::out_of_range);
  EXPECT_THROW(point.neighborAt(6), std::out_of_range);
}

TEST(HexagonPointTest, AxialCoordinatesAndDistances) {
  // The arguments are q, r and step. The row is r, and the column is q plus half the row rounded
  // down: 4 + 1 = 5.
  const HexagonPoint fromAxial = HexagonPoint::axialCoord(4, 3, 2);
  EXPECT_EQ(fromAxial.row(), 3);
  EXPECT_EQ(fromAxial.col(), 5);
  EXPECT_EQ(fromAxial.step(), 2);
  int q = 0;
  int r = 0;
  fromAxial.rowColToAxial(q, r);
  EXPECT_EQ(q, 4);
  EXPECT_EQ(r, 3);

  // Negative rows shift towards minus infinity: row -1 sits under axial q = col + 1.
  HexagonPoint(-1, 0, 0, EraseType::Null).rowColToAxial(q, r);
  EXPECT_EQ(q, 1);
  EXPECT_EQ(r, -1);

  const HexagonPoint origin(0, 0, 0, EraseType::Null);
  EXPECT_EQ(origin.getDistance(1, 0), 1);
  // The cell (1, 1) is axial (1, 1), and two same-signed offsets add up, so it is two steps away
  // although it looks diagonal.
  EXPECT_EQ(origin.getDistance(1, 1), 2);
  EXPECT_EQ(origin.getDistance(4, 0), 4);
  EXPECT_EQ(HexagonPoint(2, 5, 0, EraseType::Null).getDistance(2, 5), 0);
  // Axial (-2, 4) is the cell (4, 0) from above, since 0 - 4 / 2 = -2, so both methods must give
  // 4.
  EXPECT_EQ(origin.getDistanceByAxial(-2, 4), 4);
}

} // namespace
} // namespace Test_Version
