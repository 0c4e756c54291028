#include "app/prefabs/sprite_looks.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/script/script_bindings.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "tests/engine/raster/render_fixture.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using engine::Color;
using engine::ResetProcessState;
using engine::Screen;
using engine::SpriteLook;
using engine::SpriteRenderer;
using engine::Sprites;
using Shape = SpriteLook::Shape;

// The game's sprite looks, registered as every run registers them.
class SpriteLookTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterSpriteLooks();
  }
};

// The game's own sprite names: every bubble, mark, overlay and effect a template or a colour
// change asks for has a drawn look, and no two of them look alike.
TEST_F(SpriteLookTest, EveryGameSpriteHasADrawnLookOfItsOwn) {
  std::vector<std::string> paths;
  const std::vector<std::string> colors{"red", "yellow", "blue", "green", "purple"};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    paths.push_back("Sprites/Bubbles/" + colors[i]);
    paths.push_back("Sprites/Bubbles/pixie/" + colors[i]);
    paths.push_back("Sprites/Bubbles/bird egg/" + colors[i]);
    for (std::size_t j = i + 1; j < colors.size(); ++j) paths.push_back("Sprites/Bubbles/" + colors[i] + " " + colors[j]);
  }
  for (const char* mark : {"Red", "Yellow", "Blue", "Green", "Purple"}) paths.push_back(std::string("Sprites/Marks/") + mark);
  for (const char* type : {"bomb", "stone", "diamond", "coloration", "cross", "eclipse", "pumpkin", "bird egg", "thunder",
                           "copter", "pixie", "hive", "add step", "add step ball", "arrow", "arrow left",
                           "arrow upper left", "arrow upper right", "arrow ", "arrow ball", "arrow glyph", "preview hint"}) {
    paths.push_back(std::string("Sprites/Bubbles/") + type);
  }
  for (const char* state : {"snipe", "snipe hint", "cobweb", "cobweb edge", "freeze", "mucus", "bat", "golem open",
                            "golem closed", "water", "vine", "dual vine"}) {
    paths.push_back(std::string("Sprites/States/") + state);
  }
  for (const char* effect : {"Sprites/Effects/add step", "Sprites/Effects/color match", "Sprites/Effects/needle",
                             "Sprites/Effects/hive break", "Sprites/Effects/bird rescue", "Sprites/Effects/lightning",
                             "Sprites/Effects/pixie trail", "Sprites/Creatures/bee", "Sprites/Creatures/bird",
                             "Sprites/Creatures/boss 1", "Sprites/Creatures/boss 2", "Sprites/Creatures/boss 3",
                             "Sprites/Creatures/boss 1 dead", "Sprites/Creatures/boss 2 dead",
                             "Sprites/Creatures/boss 3 dead",
                             "Sprites/Effects/boss bullet", "Sprites/Effects/boss hit", "Sprites/Creatures/dragon",
                             "Sprites/Stage/soar shield", "Sprites/Stage/cloud line",
                             "Sprites/Stage/cursor", "Sprites/Stage/shooter ring", "Sprites/Stage/tutorial",
                             "Sprites/Effects/type burst", "Sprites/Stage/rocket", "Sprites/Stage/missile",
                             "Sprites/Stage/bang", "Sprites/Stage/rainbow", "Sprites/Stage/missile explo",
                             "Sprites/Stage/bang explo", "Sprites/Stage/rainbow explo", "Sprites/Props/rocket",
                             "Sprites/Props/missile", "Sprites/Props/bang", "Sprites/Props/rainbow"}) {
    paths.push_back(effect);
  }
  for (const char* guide : {"cobweb", "bat", "golem", "freeze", "vine", "bird", "boss"}) {
    paths.push_back(std::string("Sprites/Guides/") + guide);
  }
  for (int chapter = 1; chapter <= 5; ++chapter) paths.push_back("Sprites/chapter" + std::to_string(chapter));
  for (const char* setting : {"music", "sound", "vibration"}) {
    for (const char* state : {" on", " off"}) paths.push_back(std::string("Sprites/Settings/") + setting + state);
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

TEST_F(SpriteLookTest, BubbleLooksFollowTheirColorsAndOverlaysLeaveTheBubbleVisible) {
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

// Window and headless runs both pass through the backend choice before their first frame.
class StartUpTest : public engine::testing::EngineTest {};

TEST_F(StartUpTest, ChoosingTheBackendRegistersTheGamesSpriteLooks) {
  EXPECT_EQ(SpriteLook::Named("Sprites/Bubbles/red"), nullptr);
  EXPECT_TRUE(ChooseBackend(true));
  EXPECT_NE(SpriteLook::Named("Sprites/Bubbles/red"), nullptr);
  EXPECT_NE(SpriteLook::Named("Sprites/States/freeze"), nullptr);
}

// The game's sprites drawn in the world, each in a fresh process with its looks registered.
class WorldDrawTest : public engine::testing::RenderTest {};

constexpr int kCx = WorldDrawTest::kWidth / 2;
constexpr int kCy = WorldDrawTest::kHeight / 2;

TEST_F(WorldDrawTest, GameSpritesDrawTheirHalvesGlyphsAndOverlaysInTheSpritesBox) {
  auto white = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  auto draw = [&](const char* path, Color tint = {1.0f, 1.0f, 1.0f, 1.0f}, bool flip = false) {
    ResetProcessState();
    RegisterSpriteLooks();
    Screen::SetSize(kWidth, kHeight);
    MakeCamera();
    Sprites::SetSize(path, {2.0f, 2.0f});  // 64 pixels across
    SpriteRenderer* sprite = MakeSprite(path, {0, 0, 0});
    sprite->SetColor(tint);
    sprite->SetFlipX(flip);
    Render();
  };
  // Below the light spot, a two-colour ball is red on the left and blue on the right; a
  // mirrored one the other way round.
  draw("Sprites/Bubbles/red blue");
  EXPECT_TRUE(Reddish(At(kCx - 16, kCy - 12))) << At(kCx - 16, kCy - 12);
  EXPECT_TRUE(Bluish(At(kCx + 16, kCy - 12))) << At(kCx + 16, kCy - 12);
  draw("Sprites/Bubbles/red blue", {1.0f, 1.0f, 1.0f, 1.0f}, true);
  EXPECT_TRUE(Bluish(At(kCx - 16, kCy - 12)));
  EXPECT_TRUE(Reddish(At(kCx + 16, kCy - 12)));

  // The arrow's head is on the side it points to.
  draw("Sprites/Bubbles/arrow ");
  EXPECT_TRUE(white(At(kCx + 6, kCy + 8)));
  EXPECT_FALSE(white(At(kCx - 6, kCy + 8)));
  draw("Sprites/Bubbles/arrow left");
  EXPECT_TRUE(white(At(kCx - 6, kCy + 8)));
  EXPECT_FALSE(white(At(kCx + 6, kCy + 8)));

  // An overlay draws no ball of its own: the tinted ring shows, the middle stays clear.
  draw("Sprites/States/snipe", {0.9f, 0.2f, 0.2f, 1.0f});
  EXPECT_TRUE(Reddish(At(kCx + 26, kCy))) << At(kCx + 26, kCy);
  EXPECT_TRUE(Near(At(kCx + 8, kCy + 8), kBackground)) << At(kCx + 8, kCy + 8);
}

} // namespace
} // namespace app
