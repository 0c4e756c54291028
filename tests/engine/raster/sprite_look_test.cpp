#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/raster/sprite_look.hpp"

namespace engine {
namespace {

using Shape = SpriteLook::Shape;
using Panel = SpriteLook::PanelShape;

TEST(SpriteLookTest, PathWordsPickShapeAndColour) {
  const SpriteLook red = SpriteLook::FromPath("Bubble/red");
  const SpriteLook grey = SpriteLook::FromPath("Bubble/grey");
  const SpriteLook neutral = SpriteLook::FromPath("Bubble/ice");
  struct Case {
    const char* path;
    Shape shape;
    Color color;
  };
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
    for (const Color& other : seen) EXPECT_NE(c, other) << word;
    seen.push_back(c);
  }
}

TEST(SpriteLookTest, PanelShapeComesFromRoundAndCircleWords) {
  struct Case {
    const char* path;
    Panel shape;
  };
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

// The game's own sprite names: every bubble, mark, overlay and effect a template or a colour
// change asks for has a drawn look, and no two of them look alike.
TEST(SpriteLookTest, EveryGameSpriteHasADrawnLookOfItsOwn) {
  std::vector<std::string> paths;
  const std::vector<std::string> colours{"red", "yellow", "blue", "green", "purple"};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    paths.push_back("Sprites/Bubbles/" + colours[i]);
    paths.push_back("Sprites/Bubbles/pixie/" + colours[i]);
    for (std::size_t j = i + 1; j < colours.size(); ++j) paths.push_back("Sprites/Bubbles/" + colours[i] + " " + colours[j]);
  }
  for (const char* mark : {"Red", "Yellow", "Blue", "Green", "Purple"}) paths.push_back(std::string("Sprites/Marks/") + mark);
  for (const char* type : {"bomb", "stone", "diamond", "coloration", "cross", "eclipse", "pumpkin", "bird egg", "thunder",
                           "copter", "pixie", "hive", "add step", "arrow", "arrow left", "arrow upper left",
                           "arrow upper right", "arrow "}) {
    paths.push_back(std::string("Sprites/Bubbles/") + type);
  }
  for (const char* state : {"snipe", "snipe hint", "cobweb", "cobweb edge", "freeze", "mucus", "bat", "golem open",
                            "golem closed", "water", "vine", "dual vine"}) {
    paths.push_back(std::string("Sprites/States/") + state);
  }
  for (const char* effect : {"Sprites/Effects/color match", "Sprites/Effects/bird rescue", "Sprites/Effects/lightning",
                             "Sprites/Effects/pixie trail", "Sprites/Creatures/bee", "Sprites/Creatures/bird",
                             "Sprites/Stage/cursor", "Sprites/Stage/shooter ring", "Sprites/Stage/tutorial"}) {
    paths.push_back(effect);
  }
  EXPECT_EQ(paths.size(), SpriteLook::NamedPaths().size());

  std::vector<const SpriteLook*> seen;
  for (const std::string& path : paths) {
    const SpriteLook* look = SpriteLook::Named(path);
    ASSERT_NE(look, nullptr) << "'" << path << "'";
    EXPECT_EQ(SpriteLook::FromPath(path), *look) << path;
    for (const SpriteLook* other : seen) EXPECT_FALSE(*look == *other) << path;
    seen.push_back(look);
  }
}

TEST(SpriteLookTest, BubbleLooksFollowTheirColoursAndOverlaysLeaveTheBubbleVisible) {
  const SpriteLook* red = SpriteLook::Named("Sprites/Bubbles/red");
  const SpriteLook* blue = SpriteLook::Named("Sprites/Bubbles/blue");
  const SpriteLook* pair = SpriteLook::Named("Sprites/Bubbles/red blue");
  ASSERT_TRUE(red != nullptr && blue != nullptr && pair != nullptr);
  EXPECT_EQ(red->shape, Shape::Circle);
  EXPECT_FALSE(red->secondColor.has_value());
  EXPECT_GT(red->color.r, red->color.b + 0.5f);
  // A two-colour bubble is its two colours side by side, lower colour bit first.
  EXPECT_EQ(pair->color, red->color);
  ASSERT_TRUE(pair->secondColor.has_value());
  EXPECT_EQ(*pair->secondColor, blue->color);
  EXPECT_EQ(SpriteLook::Named("Sprites/Bubbles/blue red"), nullptr);

  // Overlays and marks draw only their figures, in white where their users tint them.
  for (const char* path : {"Sprites/States/snipe", "Sprites/States/freeze", "Sprites/States/golem open",
                           "Sprites/Marks/Red", "Sprites/Effects/color match"}) {
    const SpriteLook* look = SpriteLook::Named(path);
    ASSERT_NE(look, nullptr) << path;
    EXPECT_EQ(look->shape, Shape::None) << path;
    EXPECT_FALSE(look->figures.empty()) << path;
  }
  EXPECT_EQ(SpriteLook::Named("Sprites/States/snipe")->figures.front().color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // Names outside the table keep the word rules; a near miss is not a table name.
  EXPECT_EQ(SpriteLook::Named("Sprites/Bubbles/arrow right"), nullptr);
  EXPECT_EQ(SpriteLook::FromPath("Sprites/Bubbles/arrow right").shape, Shape::Circle);
}

} // namespace
} // namespace engine
