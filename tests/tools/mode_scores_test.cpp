// The level checker's goal scores for Soar and Boss levels, on small boards of their own.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "tools/level_check/mode_scores.hpp"

namespace {

using level_check::BossDamage;
using level_check::BubblesInTheWay;
using level_check::Cell;
using level_check::DragonClimb;
using level_check::ErasedBubble;
using level_check::Taken;

// Every cell down to lastRow holds a bubble but the free ones; below it all is free.
Taken Board(int lastRow, std::set<Cell> free) {
  return [lastRow, free = std::move(free)](int row, int col) { return row <= lastRow && free.count({row, col}) == 0; };
}

// A way up at column 4: (3, 4), (2, 4), (1, 4), each an upper neighbour of the one below.
const std::set<Cell> kChannel{{1, 4}, {2, 4}, {3, 4}};

TEST(DragonScores, TheClimbKeepsLevelPlaysRules) {
  struct Case {
    const char* name;
    Taken taken;
    Cell dragon;
    int topRow;
    Cell expected;
  };
  std::set<Cell> twoOnTop = kChannel;
  twoOnTop.insert({1, 3});
  // Row 4 full but for its two ends: the way round to the far column runs through row 5.
  std::set<Cell> roundBelow{{3, 0}, {4, 0}, {4, 10}, {3, 9}, {2, 9}, {1, 9}};
  const std::vector<Case> cases{
      {"walled in: its own cell", Board(3, {{3, 5}}), {3, 5}, 3, {3, 5}},
      {"up the channel", Board(3, kChannel), {4, 0}, 4, {1, 4}},
      // (2, 4) reaches both; the upper left neighbour comes first.
      {"a tie goes to the first visited", Board(3, twoOnTop), {4, 0}, 4, {1, 3}},
      {"row 5 beyond the limit", Board(4, roundBelow), {3, 0}, 3, {3, 0}},
      {"row 5 within the limit", Board(4, roundBelow), {3, 0}, 4, {1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DragonClimb(c.taken, c.dragon, c.topRow), c.expected);
  }
}

TEST(DragonScores, BubblesInTheWayCountTheCheapestWayToRowZero) {
  std::set<Cell> open = kChannel;
  open.insert({0, 4});
  struct Case {
    const char* name;
    Taken taken;
    Cell dragon;
    int expected;
  };
  const std::vector<Case> cases{
      {"three full rows", Board(2, {}), {3, 5}, 3},
      {"the channel leaves row 0", Board(3, kChannel), {4, 0}, 1},
      {"a free way", Board(3, open), {4, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BubblesInTheWay(c.taken, c.dragon, 4), c.expected);
  }
}

TEST(BossScores, ShotsHurtByMatchedTrackBubblesOrByBees) {
  const std::set<Cell> track{{1, 0}, {2, 0}, {3, 0}};
  // Matched on the track (a pixie among them), matched off it, and on the track and off it
  // taken by a range.
  const std::vector<ErasedBubble> erased{{{1, 0}, false, true}, {{2, 0}, true, true}, {{4, 5}, false, true},
                                         {{3, 0}, false, false}, {{5, 5}, true, false}};
  EXPECT_EQ(BossDamage(erased, false, track), 2) << "the two matched on the track";
  EXPECT_EQ(BossDamage(erased, true, track), 6) << "two bees, however their pixies went";
  EXPECT_EQ(BossDamage({}, false, track), 0);
}

} // namespace
