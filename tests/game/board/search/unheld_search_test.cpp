// The unheld set on bare boards: what row 0, cobwebs and fixed points hold, and the orders
// the anchors and the unheld bubbles are listed in.

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "game/board/search/unheld_search.hpp"
#include "tests/game/board/search/search_board.hpp"

namespace Test_Version::testing {
namespace {

constexpr int kCobweb = static_cast<int>(StateType::cobweb);

using UnheldSearchTest = SearchBoardTest;

TEST_F(UnheldSearchTest, ACutOffClusterIsUnheldInKeyOrder) {
  // Reds on row 0 with a yellow hanging from them; below, apart from them, a cluster and a
  // lone bubble, placed out of key order.
  Put(0, 0, BubbleColor::Red);
  Put(0, 1, BubbleColor::Red);
  Put(1, 0, BubbleColor::Yellow);
  Put(5, 0, BubbleColor::Blue);
  Put(4, 5, BubbleColor::Blue);
  Put(3, 6, BubbleColor::Blue);
  Put(3, 5, BubbleColor::Blue);
  EXPECT_EQ(BoardSearch::DropItems(board, {}), Keys({{3, 5}, {3, 6}, {4, 5}, {5, 0}}));
}

TEST_F(UnheldSearchTest, ABubbleStoredOffTheGridIsNeverHeld) {
  // Odd rows end at column 9; the table still stores (1, 10), beside a held red.
  Put(0, 10, BubbleColor::Red);
  MaskBubble* stray = Make(29, 0, BubbleColor::Red, 1, 10);
  board.bubbleMatrix.Set(1, 10, stray);
  EXPECT_EQ(BoardSearch::DropItems(board, {}), Keys({{1, 10}}));
  EXPECT_TRUE(BoardSearch::IsNullRowCol(board, 1, 10));
}

TEST_F(UnheldSearchTest, AnEmptyRowZeroHoldsNothing) {
  EXPECT_TRUE(BoardSearch::DropItems(board, {}).empty());
  Put(2, 3, BubbleColor::Red);
  Put(1, 3, BubbleColor::Red);
  EXPECT_EQ(BoardSearch::DropItems(board, {}), Keys({{1, 3}, {2, 3}}));
}

TEST_F(UnheldSearchTest, ACobwebHoldsItsClusterUntilItBreaks) {
  Put(0, 0, BubbleColor::Red);
  MaskBubble* cobweb = Put(3, 4, BubbleColor::Yellow, kCobweb);
  Put(4, 4, BubbleColor::Yellow);
  Put(5, 4, BubbleColor::Blue);
  EXPECT_EQ(BoardSearch::CobwebBubbles(board), Keys({{3, 4}}));
  EXPECT_TRUE(BoardSearch::DropItems(board, {}).empty());

  cobweb->eraseOrderStates(StateType::cobweb, 0, 0.0f);
  EXPECT_TRUE(BoardSearch::CobwebBubbles(board).empty());
  EXPECT_EQ(BoardSearch::DropItems(board, {}), Keys({{3, 4}, {4, 4}, {5, 4}}));
}

TEST_F(UnheldSearchTest, FixedPointsHoldTheirNeighboursEvenWhenEmptyOrOffTheGrid) {
  Put(0, 0, BubbleColor::Red);
  // Hangs from the empty anchor cell (3, 4).
  Put(4, 4, BubbleColor::Yellow);
  Put(5, 4, BubbleColor::Yellow);
  // Hangs from (3, 10), which is off the grid.
  Put(4, 10, BubbleColor::Blue);
  Put(7, 0, BubbleColor::Blue);
  const std::unordered_set<int> anchors{Key(3, 4), Key(3, 10)};
  EXPECT_EQ(BoardSearch::DropItems(board, anchors), Keys({{7, 0}}));
  EXPECT_EQ(BoardSearch::DropItems(board, {}), Keys({{4, 4}, {4, 10}, {5, 4}, {7, 0}}));
}

TEST_F(UnheldSearchTest, AnchorsAreTheRowThenTheCobwebsThenTheFixedPoints) {
  Put(2, 7, BubbleColor::Red);
  Put(2, 1, BubbleColor::Red);
  Put(5, 3, BubbleColor::Yellow, kCobweb);
  Put(4, 8, BubbleColor::Yellow, kCobweb);
  Put(3, 0, BubbleColor::Blue);
  const std::unordered_set<int> fixedPoints{Key(9, 2), Key(6, 0), Key(8, 5)};
  EXPECT_EQ(BoardSearch::AnchorKeys(board, 2, fixedPoints),
            Keys({{2, 1}, {2, 7}, {4, 8}, {5, 3}, {6, 0}, {8, 5}, {9, 2}}));
  EXPECT_EQ(BoardSearch::AnchorKeys(board, 0, {}), Keys({{4, 8}, {5, 3}}));
}

TEST_F(UnheldSearchTest, ACellIsNullOffTheBoardOrEmpty) {
  Put(1, 9, BubbleColor::Red);
  const struct {
    int row;
    int col;
    bool null;
  } cases[] = {{1, 9, false}, {1, 8, true}, {-1, 0, true}, {0, -1, true}, {0, 11, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << ", " << c.col);
    EXPECT_EQ(BoardSearch::IsNullRowCol(board, c.row, c.col), c.null);
  }
}

} // namespace
} // namespace Test_Version::testing
