// The edge color mask and the color scores on bare boards.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/board/search/color_score.hpp"
#include "tests/game/board/search/search_board.hpp"

namespace Test_Version::testing {
namespace {

// Colours are single bits, so an expected mask is written by joining them with |.
constexpr int R = static_cast<int>(BubbleColor::Red);
constexpr int Y = static_cast<int>(BubbleColor::Yellow);
constexpr int B = static_cast<int>(BubbleColor::Blue);
constexpr int G = static_cast<int>(BubbleColor::Green);
constexpr int P = static_cast<int>(BubbleColor::Purple);
constexpr int kCobweb = static_cast<int>(StateType::cobweb);
constexpr int kFreeze = static_cast<int>(StateType::freeze);
constexpr int kGolemOff = static_cast<int>(StateType::golem_off);
constexpr int kGolemOn = static_cast<int>(StateType::golem_on);

// Weight of a landing cell this many rows below the top of the window.
float RowWeight(int rows) { return (static_cast<float>(rows) / -11.0f + 1.0f) * 0.2f + 1.0f; }

using ColorScoreTest = SearchBoardTest;

TEST_F(ColorScoreTest, TheEdgeMaskHoldsTheColorsBorderingTheOpenSpace) {
  struct Case {
    const char* name;
    int states;  // of the purple at (1, 4)
    bool hole;   // (1, 7) left free
    int baseRow;
    int mask;
  };
  // The purple at (1, 4) has the blue (0, 4) and the green (0, 5) above it. Frozen or as a closed
  // golem it gives no colour of its own and lets the search through to those two, hence Y | B | G
  // without P. With baseRow 1 they lie outside the window and only Y is left.
  const Case cases[] = {
      {"only the lowest row borders it", 0, false, 0, Y | P},
      {"through a hole to the row above", 0, true, 0, Y | P | R},
      {"past a frozen bubble", kFreeze, false, 0, Y | B | G},
      {"past a closed golem", kGolemOff, false, 0, Y | B | G},
      {"an open golem borders it", kGolemOn, false, 0, Y | P},
      {"not above the window", kFreeze, false, 1, Y},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.bubbleMatrix.Clear();
    // Row 0 red but for a blue and a green above (1, 4); row 1 yellow but for the purple.
    for (int col = 0; col <= 10; ++col) {
      Put(0, col, col == 4 ? BubbleColor::Blue : col == 5 ? BubbleColor::Green : BubbleColor::Red);
    }
    // Odd rows are one cell shorter: columns 0 to 9 here against 0 to 10 in row 0. A gap at the
    // end would open a second way to the row above.
    for (int col = 0; col <= 9; ++col) {
      if (col == 4) {
        Put(1, col, BubbleColor::Purple, c.states);
      } else if (col != 7 || !c.hole) {
        // Column 7 stays free only in the hole case. Above it lie (0, 7) and (0, 8), both red,
        // which is how R joins the mask.
        Put(1, col, BubbleColor::Yellow);
      }
    }
    board.baseRow = c.baseRow;
    // topRow is one past the last row of the window, so the open space begins at row 2, right
    // below the yellow row.
    board.topRow = 2;
    EXPECT_EQ(BoardSearch::EdgeColorMask(board), c.mask);
  }
}

TEST_F(ColorScoreTest, ScoresWeighTheNewBubblesOfTheGroupAtEachReachableCell) {
  struct Case {
    const char* name;
    BubbleColor color;
    BubbleColor shoot;
    bool anti;
    int states;       // of the red at (0, 5)
    BubbleType type;  // of the red at (0, 5)
    std::vector<std::pair<int, int>> reachable;
    float pairs;  // the score in pairs of row-one bubbles
    std::size_t counted;
  };
  // A special state or type at (0, 5) scales the whole group, not just its own bubble: doubling
  // one of two bubbles would give 1.5 pairs, yet the cobweb row expects 2.0. The shot's colour
  // scales it too, by 0.05 under the normal rule and by 100 under the anti rule. Two new bubbles
  // are the least that count, so a lone partner gives 0.
  const Case cases[] = {
      {"a pair by the normal rule", BubbleColor::Red, BubbleColor::Null, false, 0, BubbleType::Color, {{1, 5}}, 1.0f,
       2},
      {"a pair by the anti rule", BubbleColor::Red, BubbleColor::Null, true, 0, BubbleType::Color, {{1, 5}}, 1.0f, 2},
      {"the normal rule shuns the shot's color", BubbleColor::Red, BubbleColor::Red, false, 0, BubbleType::Color,
       {{1, 5}}, 0.05f, 2},
      {"the anti rule shuns it the other way", BubbleColor::Red, BubbleColor::Red, true, 0, BubbleType::Color,
       {{1, 5}}, 100.0f, 2},
      {"another shot color changes nothing", BubbleColor::Red, BubbleColor::Yellow, false, 0, BubbleType::Color,
       {{1, 5}}, 1.0f, 2},
      {"a cobweb doubles", BubbleColor::Red, BubbleColor::Null, false, kCobweb, BubbleType::Color, {{1, 5}}, 2.0f, 2},
      {"an open golem doubles", BubbleColor::Red, BubbleColor::Null, false, kGolemOn, BubbleType::Color, {{1, 5}},
       2.0f, 2},
      {"a bird egg weighs fifteen", BubbleColor::Red, BubbleColor::Null, false, 0, BubbleType::BirdEgg, {{1, 5}},
       15.0f, 2},
      {"a pixie weighs 1.2", BubbleColor::Red, BubbleColor::Null, false, 0, BubbleType::Pixie, {{1, 5}}, 1.2f, 2},
      {"a doubling state wins over the type", BubbleColor::Red, BubbleColor::Null, false, kCobweb,
       BubbleType::BirdEgg, {{1, 5}}, 2.0f, 2},
      {"a frozen partner leaves no group", BubbleColor::Red, BubbleColor::Null, false, kFreeze, BubbleType::Color,
       {{1, 5}}, 0.0f, 0},
      {"a lone partner is no match", BubbleColor::Yellow, BubbleColor::Null, false, 0, BubbleType::Color, {{1, 5}},
       0.0f, 0},
      {"nor one new bubble for the anti rule", BubbleColor::Yellow, BubbleColor::Null, true, 0, BubbleType::Color,
       {{1, 5}}, 0.0f, 0},
      {"a counted group adds nothing again", BubbleColor::Red, BubbleColor::Null, false, 0, BubbleType::Color,
       {{1, 5}, {1, 6}}, 1.0f, 2},
  };
  // The landing cell (1, 5) is one row below baseRow 0: (1 / -11 + 1) x 0.2 + 1 is about 1.182.
  // Two new bubbles over three then give about 0.788, the score that counts as one pair.
  const float pair = RowWeight(1) * 2.0f / 3.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.bubbleMatrix.Clear();
    // The free cell (1, 5) borders the reds (0, 5) and (0, 6) and a lone yellow (1, 4).
    Put(0, 0, BubbleColor::Blue);
    // The type is set after placing the bubble, so a row can combine any state with any type.
    Put(0, 5, BubbleColor::Red, c.states)->SetBubbleType(c.type);
    Put(0, 6, BubbleColor::Red);
    Put(1, 4, BubbleColor::Yellow);
    board.baseRow = 0;
    board.topRow = 2;
    // In the last case (1, 6) touches (0, 6) and so reaches the same two reds as (1, 5). They are
    // counted once, which keeps the score at one pair and counted at 2.
    const BoardSearch::ColorScoreResult result =
        BoardSearch::ColorScore(board, Keys(c.reachable), c.color, c.shoot, c.anti);
    // The factors may be multiplied in another order than here, so the comparison allows for
    // rounding in the last places.
    EXPECT_FLOAT_EQ(result.score, pair * c.pairs);
    EXPECT_EQ(result.counted, c.counted);
  }
}

TEST_F(ColorScoreTest, CellsLowerInTheWindowWeighLess) {
  // Two reds above the free cell (2, 5).
  Put(1, 4, BubbleColor::Red);
  Put(1, 5, BubbleColor::Red);
  // topRow stays fixed while baseRow moves, so only the landing cell's distance from the top of
  // the window changes between the two rounds.
  board.topRow = 3;
  for (const int baseRow : {0, 1}) {
    SCOPED_TRACE(baseRow);
    board.baseRow = baseRow;
    const BoardSearch::ColorScoreResult result =
        BoardSearch::ColorScore(board, Keys({{2, 5}}), BubbleColor::Red, BubbleColor::Null, false);
    // The weight goes by the row within the window, not on the board. With baseRow 0 the cell is
    // two rows down and scores about 1.164 x 2 / 3 = 0.776; with baseRow 1 it is one row down and
    // scores about 0.788.
    EXPECT_FLOAT_EQ(result.score, RowWeight(2 - baseRow) * 2.0f / 3.0f);
  }
}

} // namespace
} // namespace Test_Version::testing
