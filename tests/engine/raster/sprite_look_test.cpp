/*
 * Checks how a sprite path becomes a look. FromPath returns a look registered under exactly that
 * path if there is one, and otherwise picks shape and colour from words found in the path;
 * PanelShapeOf reads its own words with a stricter match. Registered looks live in process-wide
 * state, which also makes Sprites::Has true for their paths, so the registry test resets that
 * state before it starts and checks that a second reset undoes its registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/sprites.hpp"

namespace engine {
namespace {

using Shape = SpriteLook::Shape;
using Panel = SpriteLook::PanelShape;

TEST(SpriteLookTest, PathWordsPickShapeAndColor) {
  // Expected colours come from FromPath itself, so the cases test which paths share a colour
  // rather than its exact value. "ice" holds no colour word and so gives the neutral one.
  const SpriteLook red = SpriteLook::FromPath("Bubble/red");
  const SpriteLook grey = SpriteLook::FromPath("Bubble/grey");
  const SpriteLook neutral = SpriteLook::FromPath("Bubble/ice");
  struct Case {
    const char* path;
    Shape shape;
    Color color;
  };
  // Words match in any letter case and inside longer words, as in "redbubble" and "healthbar".
  const Case cases[] = {
      {"Bubble/red", Shape::Circle, red.color},
      {"Bubbles/BubbleRed_2", Shape::Circle, red.color},
      {"bubbles/redbubble", Shape::Circle, red.color},
      {"Ball/RED", Shape::Circle, red.color},
      {"Bubble/gray", Shape::Circle, grey.color},
      {"Creature/bee", Shape::Circle, neutral.color},
      {"Board/wall", Shape::Rectangle, neutral.color},
      {"UI/healthbar", Shape::Rectangle, neutral.color},
      {"Level/background_blue", Shape::Rectangle, SpriteLook::FromPath("x/blue").color},
      {"Debug/rect", Shape::Rectangle, neutral.color},
      {"Aim/arrow", Shape::Triangle, neutral.color},
      // A bubble word wins over a rectangle word; the last colour word wins.
      {"Board/bubble_bar", Shape::Circle, neutral.color},
      {"Bubble/red_to_blue", Shape::Circle, SpriteLook::FromPath("x/blue").color},
      {"", Shape::Circle, neutral.color},
  };
  for (const Case& c : cases) {
    SpriteLook look = SpriteLook::FromPath(c.path);
    EXPECT_EQ(look.shape, c.shape) << c.path;
    EXPECT_EQ(look.color, c.color) << c.path;
  }
  // The named colours are told apart from each other and from the neutral grey.
  std::vector<Color> seen;
  for (const char* word : {"red", "yellow", "blue", "green", "purple", "white", "black", "grey", "orange", "ice"}) {
    Color c = SpriteLook::FromPath(std::string("Bubble/") + word).color;
    // Each colour is compared with those before it, so every pair is covered once; "grey" must
    // differ even from the neutral.
    for (const Color& other : seen) EXPECT_NE(c, other) << word;
    seen.push_back(c);
  }
}

TEST(SpriteLookTest, PanelShapeComesFromRoundAndCircleWords) {
  struct Case {
    const char* path;
    Panel shape;
  };
  // "round" counts only where a word starts, as after a space or underscore or with a capital;
  // inside "background" and "Playground" it does not.
  const Case cases[] = {
      {"UI/round bar", Panel::Rounded},
      {"UI/RoundButton", Panel::Rounded},
      {"UI/btn_round", Panel::Rounded},
      {"UI/circle", Panel::Circle},
      {"UI/avatarCircle", Panel::Circle},
      {"UI/background", Panel::Rectangle},
      {"UI/Playground", Panel::Rectangle},
      {"UI/panel", Panel::Rectangle},
      {"", Panel::Rectangle},
  };
  for (const Case& c : cases) EXPECT_EQ(SpriteLook::PanelShapeOf(c.path), c.shape) << c.path;
}

TEST(SpriteLookTest, RegisteredLooksWinOverThePathWordsUntilTheProcessIsReset) {
  ResetProcessState();
  SpriteLook star;
  star.shape = Shape::None;
  star.color = {1.0f, 1.0f, 1.0f, 1.0f};
  star.figures.push_back({SpriteLook::Figure::Kind::Disc, {{0.0f, 0.0f}, {0.5f, 0.5f}}, 0.0f, false, star.color});
  SpriteLook wall = SpriteLook::FromPath("Board/wall");
  wall.color = {0.0f, 0.0f, 1.0f, 1.0f};
  EXPECT_EQ(SpriteLook::Named("Board/red ball"), nullptr);
  EXPECT_TRUE(SpriteLook::NamedPaths().empty());

  SpriteLook::RegisterNamed("Board/red ball", star);
  SpriteLook::RegisterNamed("Board/blue wall", SpriteLook{});
  SpriteLook::RegisterNamed("Board/blue wall", wall);  // the later look replaces the earlier
  // Stops the test here on null, as the next line dereferences the pointer.
  ASSERT_NE(SpriteLook::Named("Board/red ball"), nullptr);
  EXPECT_EQ(*SpriteLook::Named("Board/red ball"), star);
  EXPECT_EQ(SpriteLook::FromPath("Board/red ball"), star);
  EXPECT_EQ(SpriteLook::FromPath("Board/blue wall"), wall);
  // Only the whole path is a name; the words still pick the look of any other.
  EXPECT_EQ(SpriteLook::Named("Board/red"), nullptr);
  // The words in this path would give a circle, so None shows that the registered look was used.
  EXPECT_EQ(SpriteLook::FromPath("Board/red ball").shape, Shape::None);
  EXPECT_EQ(SpriteLook::FromPath("Board/red balls").shape, Shape::Circle);
  // The paths come out sorted, not in order of registration, and the twice-registered one appears
  // once.
  EXPECT_EQ(SpriteLook::NamedPaths(), (std::vector<std::string>{"Board/blue wall", "Board/red ball"}));
  // A drawn look is a sprite the game has; a path drawn from its words alone is not.
  EXPECT_TRUE(Sprites::Has("Board/red ball"));
  EXPECT_FALSE(Sprites::Has("Board/red balls"));

  ResetProcessState();
  EXPECT_FALSE(Sprites::Has("Board/red ball"));
  EXPECT_EQ(SpriteLook::Named("Board/red ball"), nullptr);
  EXPECT_EQ(SpriteLook::FromPath("Board/red ball").shape, Shape::Circle);
  EXPECT_TRUE(SpriteLook::NamedPaths().empty());
}

} // namespace
} // namespace engine
