// The hit ring on bare boards: which neighbours a landing hits, in which order.

#include <gtest/gtest.h>

#include <vector>

#include "game/board/search/hit_ring.hpp"
#include "tests/game/board/search/search_board.hpp"

namespace Test_Version::testing {
namespace {

using HitRingTest = SearchBoardTest;

std::vector<int> HashKeys(const std::vector<EraseItem>& items) {
  std::vector<int> keys;
  for (const EraseItem& item : items) keys.push_back(item.hashKey);
  return keys;
}

TEST_F(HitRingTest, EveryNeighbourThatTakesAHitIsListedInNeighbourOrder) {
  // Around (1, 0): upper-left (0, 0), upper-right (0, 1), right (1, 1), lower-left (2, 0),
  // lower-right (2, 1). Placed out of order; the centre itself is never hit.
  Put(2, 1, BubbleColor::Red, static_cast<int>(StateType::cobweb));
  Put(0, 1, BubbleColor::Yellow);
  Put(1, 0, BubbleColor::Red);
  Put(0, 0, BubbleColor::Blue, static_cast<int>(StateType::golem_on));
  Put(1, 1, BubbleColor::Red, static_cast<int>(StateType::freeze));
  Put(2, 0, BubbleColor::Red, static_cast<int>(StateType::golem_off));

  const std::vector<EraseItem> items = BoardSearch::HitItems(board, 1, 0);
  EXPECT_EQ(HashKeys(items), Keys({{0, 0}, {0, 1}, {2, 1}}));
  for (const EraseItem& item : items) {
    EXPECT_EQ(item.eraseType, EraseType::Hit);
    EXPECT_FLOAT_EQ(item.spreadTime, 0.05f);
  }
}

TEST_F(HitRingTest, AtTheBoardsEdgeOnlyCellsOnTheBoardAreHit) {
  Put(0, 9, BubbleColor::Red);
  Put(1, 9, BubbleColor::Red);
  EXPECT_EQ(HashKeys(BoardSearch::HitItems(board, 0, 10)), Keys({{0, 9}, {1, 9}}));
  EXPECT_TRUE(BoardSearch::HitItems(board, 5, 5).empty());
}

} // namespace
} // namespace Test_Version::testing
