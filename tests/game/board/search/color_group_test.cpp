// The color group walk on bare boards: its order, what stops it and the window limit.

#include <gtest/gtest.h>

#include <vector>

#include "game/board/search/color_group.hpp"
#include "tests/game/board/search/search_board.hpp"

namespace Test_Version::testing {
namespace {

constexpr int kFreeze = static_cast<int>(StateType::freeze);
constexpr int kGolemOff = static_cast<int>(StateType::golem_off);
constexpr int kGolemOn = static_cast<int>(StateType::golem_on);
constexpr int kCobweb = static_cast<int>(StateType::cobweb);

using ColorGroupTest = SearchBoardTest;

TEST_F(ColorGroupTest, CellsAreListedInTheOrderTheWalkReachesThem) {
  // Placed out of order: the list follows the walk, neighbours upper-left to lower-right.
  Put(2, 0, BubbleColor::Red);
  Put(1, 0, BubbleColor::Red);
  Put(0, 1, BubbleColor::Red);
  Put(0, 0, BubbleColor::Red);
  Put(1, 1, BubbleColor::Yellow);
  EXPECT_EQ(BoardSearch::FloodColorGroup(board, 0, 0, BubbleColor::Red, false), Keys({{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
  // From the far end the same group comes back in the other order.
  EXPECT_EQ(BoardSearch::FloodColorGroup(board, 2, 0, BubbleColor::Red, false), Keys({{2, 0}, {1, 0}, {0, 0}, {0, 1}}));
}

TEST_F(ColorGroupTest, FrozenBubblesAndClosedGolemsStopTheGroupAtThemselves) {
  struct Case {
    const char* name;
    int states;  // of the red at (0, 2)
    std::vector<std::pair<int, int>> group;
  };
  const Case cases[] = {
      {"plain", 0, {{0, 1}, {0, 2}, {0, 3}}},
      {"open golem", kGolemOn, {{0, 1}, {0, 2}, {0, 3}}},
      {"cobweb", kCobweb, {{0, 1}, {0, 2}, {0, 3}}},
      {"frozen", kFreeze, {{0, 1}}},
      {"closed golem", kGolemOff, {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.bubbleMatrix.Clear();
    Put(0, 1, BubbleColor::Red);
    Put(0, 2, BubbleColor::Red, c.states);
    Put(0, 3, BubbleColor::Red);
    const MaskBubble* blocker = static_cast<const MaskBubble*>(board.GetBubbleCtrlAt(0, 2));
    ASSERT_EQ(static_cast<int>(blocker->StateMask()), c.states);
    EXPECT_EQ(BoardSearch::FloodColorGroup(board, 0, 1, BubbleColor::Red, false), Keys(c.group));
    EXPECT_EQ(BoardSearch::BlocksGroup(*blocker), c.group.size() == 1);
  }
}

TEST_F(ColorGroupTest, TheMatchTakesTheCentresLowestColor) {
  Put(0, 0, BubbleColor::Yellow | BubbleColor::Blue);
  Put(0, 1, BubbleColor::Blue);
  Put(1, 0, BubbleColor::Yellow);
  BubbleColor color = BubbleColor::Red;
  EXPECT_EQ(BoardSearch::MatchItems(board, 0, 0, &color), Keys({{0, 0}, {1, 0}}));
  EXPECT_EQ(color, BubbleColor::Yellow);
  // A bicolor neighbour joins a group of either of its colors.
  EXPECT_EQ(BoardSearch::MatchItems(board, 0, 1, nullptr), Keys({{0, 1}, {0, 0}}));
}

TEST_F(ColorGroupTest, AnEmptyCentreMatchesOnlyItself) {
  Put(0, 1, BubbleColor::Red);
  BubbleColor color = BubbleColor::Red;
  EXPECT_EQ(BoardSearch::MatchItems(board, 0, 0, &color), Keys({{0, 0}}));
  EXPECT_EQ(color, BubbleColor::Null);
}

TEST_F(ColorGroupTest, InsideTheWindowTheGroupStopsAtItsRows) {
  // Reds down column 0 over rows 0 to 3; the window shows rows 1 and 2.
  for (int row = 0; row <= 3; ++row) Put(row, 0, BubbleColor::Red);
  board.baseRow = 1;
  board.topRow = 3;
  EXPECT_EQ(BoardSearch::FloodColorGroup(board, 2, 0, BubbleColor::Red, true), Keys({{2, 0}, {1, 0}}));
  EXPECT_EQ(BoardSearch::FloodColorGroup(board, 2, 0, BubbleColor::Red, false),
            Keys({{2, 0}, {1, 0}, {3, 0}, {0, 0}}));
  // The start cell is listed whether or not it lies in the window.
  EXPECT_EQ(BoardSearch::FloodColorGroup(board, 3, 0, BubbleColor::Red, true), Keys({{3, 0}, {2, 0}, {1, 0}}));
}

} // namespace
} // namespace Test_Version::testing
