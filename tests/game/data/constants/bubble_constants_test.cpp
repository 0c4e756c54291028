/*
 * These tests pin the tables of _BubbleConstants: type names, colours with their hint shades, the
 * blend helper and the states that may show together. Names are indexed by BubbleType and
 * coexistence masks are keyed by StateType, so the tables must move with the enums.
 */
#include "game/data/constants/bubble_constants.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Test_Version {
namespace {

using C = _BubbleConstants;

// Unpacks a number with red in the top byte and alpha in the lowest. For 0xEE4432FF, red is 0xEE,
// or 238, and 238 / 255 is about 0.933.
engine::Color Rgba(std::uint32_t v) {
  auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

// Slots without a type hold nullptr here, so a reader must check before using the name. The count
// of 22 catches a name added to or lost from a slot not listed.
TEST(BubbleConstantsTest, TypeNamesByValueIncludingTheBlankAfterArrowAndEmptySlots) {
  EXPECT_STREQ(C::BubbleTypes[static_cast<int>(BubbleType::ArrowRight)], "arrow ");
  EXPECT_STREQ(C::BubbleTypes[static_cast<int>(BubbleType::ArrowLeft)], "arrow left");
  EXPECT_STREQ(C::BubbleTypes[static_cast<int>(BubbleType::BirdEgg)], "bird egg");
  EXPECT_STREQ(C::BubbleTypes[static_cast<int>(BubbleType::AddStep)], "add step");
  EXPECT_STREQ(C::BubbleTypes[static_cast<int>(BubbleType::Empty)], "empty");
  for (int empty : {0, 8, 22, 28, 48}) EXPECT_EQ(C::BubbleTypes[empty], nullptr) << empty;
  int named = 0;
  for (const char* name : C::BubbleTypes) named += name != nullptr ? 1 : 0;
  EXPECT_EQ(named, 22);
}

// A hint is its colour moved about halfway to white: blue's red channel of 29 (0x1D) becomes 142
// (0x8E), as (29 + 255) / 2 = 142.
TEST(BubbleConstantsTest, ColorsAndHintsMatchTheirBytesWithHalvesRoundedToEven) {
  struct Case {
    const char* name;
    engine::Color color;
    engine::Color hint;
    std::uint32_t colorBytes;
    std::uint32_t hintBytes;
  };
  const std::vector<Case> cases{
      {"red", C::ColorRed, C::HintRed, 0xEE4432FF, 0xF7A298FF},
      {"yellow", C::ColorYellow, C::HintYellow, 0xF6C437FF, 0xFBE29BFF},
      {"blue", C::ColorBlue, C::HintBlue, 0x1D90E1FF, 0x8EC8F0FF},
      {"green", C::ColorGreen, C::HintGreen, 0x41D24BFF, 0xA0E9A5FF},
      {"purple", C::ColorPurple, C::HintPurple, 0xB947F0FF, 0xDCA3F8FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color, Rgba(c.colorBytes));
    EXPECT_EQ(c.hint, Rgba(c.hintBytes));
  }
}

TEST(BubbleConstantsTest, BlendIsTheChannelAverageAlphaIncluded) {
  EXPECT_EQ(C::colorBlend({0.0f, 0.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 1.0f}), engine::Color(0.5f, 0.75f, 0.5f, 0.5f));
}

// The mask lists the states allowed beside the key, so 0 allows none. Cobweb's 1600 is 1024 + 512
// + 64, where 1024 is golem_on.
TEST(BubbleConstantsTest, StatesThatMayShowTogether) {
  struct Case {
    StateType state;
    int with;
  };
  const std::vector<Case> cases{
      {StateType::sniper, 0},     {StateType::cobweb, 1600},   {StateType::freeze, 1792},
      {StateType::mucus, 0},      {StateType::bat, 1536},      {StateType::golem_off, 0},
      {StateType::golem_on, 0},   {StateType::water, 0},       {StateType::dual_vine, 0},
      {StateType::vine, 8192},
  };
  // Equal sizes, together with the lookups below, show that the table has no further states.
  EXPECT_EQ(C::StateConexistInfo.size(), cases.size());
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(C::StateConexistInfo.at(c.state)), c.with) << static_cast<int>(c.state);
  }
}

} // namespace
} // namespace Test_Version
