/*
 * These tests pin the lookup tables and colour helpers of GameConstant: chapter ranges, bubble
 * type names, the erase causes that clear each state, and colour mixing. The tables are indexed or
 * keyed by EnumConstant values, so a change in either has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "engine/math/vector.hpp"
#include "game/data/classic/enum_constant.hpp"
#include "game/data/classic/game_constant.hpp"

namespace {

// ChapterOfLevel takes an index from zero and IsChapterEndLevel a number from one. Index 19 is
// level number 20, the last of chapter 0, and index 20 opens chapter 1.
TEST(GameConstantTest, ChapterUnlockTableAtItsEdges) {
  struct Case {
    int levelIdx;
    int chapter;
  };
  // Both edges of each chapter are listed. Index 998, which is level 999, is the last with a
  // chapter, and anything above gives -1.
  const Case chapters[] = {{0, 0},   {19, 0},  {20, 1},  {59, 1},  {60, 2},   {99, 2},
                           {100, 3}, {149, 3}, {150, 4}, {998, 4}, {999, -1}, {5000, -1}};
  for (const auto& c : chapters) EXPECT_EQ(GameConstant::ChapterOfLevel(c.levelIdx), c.chapter) << c.levelIdx;

  // Level numbers that end a chapter; the last of the second generation's 200 is not one.
  for (int number : {20, 60, 100, 150, 999}) EXPECT_TRUE(GameConstant::IsChapterEndLevel(number)) << number;
  for (int number : {0, 19, 21, 200, 1000}) EXPECT_FALSE(GameConstant::IsChapterEndLevel(number)) << number;
}

// Unused slots hold empty strings rather than null pointers, so a name can be compared without a
// null check.
TEST(GameConstantTest, BubbleTypeNamesByNumber) {
  EXPECT_STREQ(GameConstant::BubbleType[0], "skill");
  EXPECT_STREQ(GameConstant::BubbleType[static_cast<int>(EnumConstant::BubbleType::RowClear)], "row clear");
  EXPECT_STREQ(GameConstant::BubbleType[18], "arrow left");
  EXPECT_STREQ(GameConstant::BubbleType[22], "rand arrow");
  EXPECT_STREQ(GameConstant::BubbleType[static_cast<int>(EnumConstant::BubbleType::Bird)], "bird egg");
  // Numbers between the listed types name nothing, so cell codes with them decode as nothing.
  for (int i = 8; i <= 17; ++i) EXPECT_STREQ(GameConstant::BubbleType[i], "") << i;
  for (int i = 28; i <= 39; ++i) EXPECT_STREQ(GameConstant::BubbleType[i], "") << i;
}

TEST(GameConstantTest, StateEraseInfoDecidesWhichErasesClearAState) {
  using EnumConstant::EraseType;
  using EnumConstant::stateType;
  // Each value is a sum of cause bits. For example 1036 is 1024 + 8 + 4, and 1037 adds the bit 1
  // to it.
  const std::pair<stateType, int> sets[] = {{stateType::snipe, 1036}, {stateType::freeze, 1064},
                                            {stateType::mucus, 1037}, {stateType::vine, 1037},
                                            {stateType::dual_vine, 1037}, {stateType::water, 1037},
                                            {stateType::pixie, 1029}};
  for (const auto& [state, bits] : sets) {
    // at() throws on a missing key, so presence is asserted first.
    ASSERT_EQ(GameConstant::StateEraseInfo.count(state), 1u) << static_cast<int>(state);
    EXPECT_EQ(static_cast<int>(GameConstant::StateEraseInfo.at(state)), bits) << static_cast<int>(state);
  }
  // Catches a state added to the table but not to this list.
  EXPECT_EQ(GameConstant::StateEraseInfo.size(), std::size(sets));

  const EraseType snipe = GameConstant::StateEraseInfo.at(stateType::snipe);
  EXPECT_TRUE(EnumConstant::HasFlag(snipe, EraseType::Drop));
  EXPECT_FALSE(EnumConstant::HasFlag(snipe, EraseType::Match));
  // HasFlag wants every bit of its second argument. Drop is in the set but Match isn't, so the
  // pair fails.
  EXPECT_FALSE(EnumConstant::HasFlag(snipe, EraseType::Drop | EraseType::Match));
}

TEST(GameConstantTest, HintAndBlendColors) {
  const engine::Color hint = GameConstant::HintRed();
  // The expected values are given to four decimals, and the tolerance is half a unit of the last
  // one.
  EXPECT_NEAR(hint.r, 0.9667f, 5e-5f);
  EXPECT_NEAR(hint.g, 0.6333f, 5e-5f);
  EXPECT_NEAR(hint.b, 0.5980f, 5e-5f);
  EXPECT_FLOAT_EQ(hint.a, 1.0f);

  // An alpha of 1 comes out as 0.75, not 0.5, and red passes through unchanged.
  EXPECT_FLOAT_EQ(GameConstant::HalfAlpha(engine::Color(0.2f, 0.4f, 0.6f, 1.0f)).a, 0.75f);
  EXPECT_FLOAT_EQ(GameConstant::HalfAlpha(engine::Color(0.2f, 0.4f, 0.6f, 1.0f)).r, 0.2f);

  const engine::Color blend =
      GameConstant::colorBlend(engine::Color(0.0f, 1.0f, 0.5f, 0.0f), engine::Color(1.0f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(blend, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

} // namespace
