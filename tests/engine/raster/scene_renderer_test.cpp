/*
 * Draws small worlds of sprites and lines into an in-memory picture and judges the result by the
 * colour of chosen pixels. Render clears and redraws the whole picture, and At then reads points
 * back with the origin at the bottom-left. The fixture's camera shows 32 pixels per world unit, so
 * the probed offsets are world distances times 32, often a few pixels inside or outside an
 * expected edge. The sorting cases share one parameterised body; the drawing tests stand alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/raster/scene_renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "tests/engine/raster/render_fixture.hpp"

namespace engine::testing {
namespace {

// The centre pixel, (90, 160), is where the world origin lands under a camera at the origin.
constexpr int kCx = RenderTest::kWidth / 2;
constexpr int kCy = RenderTest::kHeight / 2;

// Two overlapping rectangles, red made first and blue second; the case arranges their
// orders and the expected colour on top.
struct SortCase {
  const char* name;
  std::function<void(SpriteRenderer* red, SpriteRenderer* blue)> arrange;
  bool redOnTop;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SpriteSortTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

// Both sprites sit at the origin and cover the centre pixel, so its colour tells which one was
// drawn last.
TEST_P(SpriteSortTest, TheRightSpriteEndsOnTop) {
  MakeCamera();
  GameObject* redParent = GameObject::Create("red parent");
  GameObject* blueParent = GameObject::Create("blue parent");
  SpriteRenderer* red = MakeSprite("Board/red", {0, 0, 0}, redParent->transform());
  SpriteRenderer* blue = MakeSprite("Board/blue", {0, 0, 0}, blueParent->transform());
  GetParam().arrange(red, blue);
  Render();
  Color top = At(kCx, kCy);
  if (GetParam().redOnTop) {
    EXPECT_TRUE(Reddish(top)) << top;
  } else {
    EXPECT_TRUE(Bluish(top)) << top;
  }
}

// The last argument makes each case's name the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, SpriteSortTest,
    ::testing::Values(
        SortCase{"EqualOrdersDrawInCreationOrder", [](SpriteRenderer*, SpriteRenderer*) {}, false},
        SortCase{"HigherOrderDrawsLaterThoughMadeFirst",
                 [](SpriteRenderer* red, SpriteRenderer*) { red->SetSortingOrder(1); }, true},
        SortCase{"NegativeOrderGoesBelow",
                 [](SpriteRenderer*, SpriteRenderer* blue) { blue->SetSortingOrder(-1); }, true},
        SortCase{"GroupOnTheParentOverridesTheRenderersOwnOrder",
                 [](SpriteRenderer* red, SpriteRenderer* blue) {
                   red->SetSortingOrder(-10);
                   // The group's 5 stands in for red's own -10 and beats blue's 3; without the
                   // group red would lie below.
                   red->transform()->parent()->gameObject()->AddComponent<SortingGroup>()->SetSortingOrder(5);
                   blue->SetSortingOrder(3);
                 },
                 true},
        SortCase{"InnerGroupWinsOverOuter",
                 [](SpriteRenderer* red, SpriteRenderer*) {
                   red->transform()->parent()->gameObject()->AddComponent<SortingGroup>()->SetSortingOrder(10);
                   // Red now counts as -1, under blue's 0. Had the outer 10 counted, red would be
                   // on top.
                   red->gameObject()->AddComponent<SortingGroup>()->SetSortingOrder(-1);
                 },
                 false},
        SortCase{"DisabledGroupDoesNotCount",
                 [](SpriteRenderer* red, SpriteRenderer*) {
                   auto* group = red->transform()->parent()->gameObject()->AddComponent<SortingGroup>();
                   group->SetSortingOrder(10);
                   // With the group off, both sprites are back at order 0 and creation order puts
                   // blue on top.
                   group->SetEnabled(false);
                 },
                 false},
        SortCase{"InsideOneGroupTheOwnOrderRanksTheParts",
                 [](SpriteRenderer* red, SpriteRenderer* blue) {
                   // Both under one grouped parent: equal effective orders.
                   blue->transform()->SetParent(red->transform()->parent());
                   red->transform()->parent()->gameObject()->AddComponent<SortingGroup>()->SetSortingOrder(2);
                   // Both rank as 2 through the shared group, so red's 1 against blue's 0 settles
                   // it, although blue was made later.
                   red->SetSortingOrder(1);
                 },
                 true}),
    [](const ::testing::TestParamInfo<SortCase>& param) { return std::string(param.param.name); });

class WorldDrawTest : public RenderTest {};

TEST_F(WorldDrawTest, BackgroundIsTheMainCamerasColorElseDarkBlue) {
  Render();
  EXPECT_TRUE(Near(At(5, 5), SceneRenderer::kDefaultBackground)) << At(5, 5);

  Camera* camera = MakeCamera();
  camera->SetBackgroundColor({0.4f, 0.2f, 0.1f, 1.0f});
  Render();
  EXPECT_TRUE(Near(At(5, 5), {0.4f, 0.2f, 0.1f, 1.0f})) << At(5, 5);
}

TEST_F(WorldDrawTest, WithoutCameraTheDefaultViewSpansNineteenPointTwoUnitsAboutTheOrigin) {
  // 320 pixels over 19.2 units: 4.8 units up is three quarters of the height.
  Sprites::SetSize("Board/red", {2.0f, 2.0f});
  // At 320 / 19.2, about 16.7 pixels a unit, the sprite is some 33 pixels tall around y 240 and
  // ends near 257, so the probe at 260 just misses it.
  MakeSprite("Board/red", {0.0f, 4.8f, 0.0f});
  Render();
  EXPECT_TRUE(Reddish(At(kCx, kHeight * 3 / 4)));
  EXPECT_FALSE(Reddish(At(kCx, kCy)));
  EXPECT_FALSE(Reddish(At(kCx, kHeight * 3 / 4 + 20)));
}

TEST_F(WorldDrawTest, SpritesAreSeenThroughTheMainCamerasPosition) {
  // 32 pixels a unit; the camera looks at (2, 1), so (2, 3.5) is 80 pixels above the centre
  // and the world origin is 64 pixels left of it.
  MakeCamera({2.0f, 1.0f, -10.0f});
  MakeSprite("Board/red", {2.0f, 3.5f, 0.0f});
  MakeSprite("Board/blue", {0.0f, 1.0f, 0.0f});
  Render();
  EXPECT_TRUE(Reddish(At(kCx, kCy + 80)));
  EXPECT_TRUE(Bluish(At(kCx - 64, kCy)));
  EXPECT_TRUE(Near(At(kCx, kCy), kBackground));
}

TEST_F(WorldDrawTest, SizeComesFromTheNaturalSizeTimesTheLossyScale) {
  MakeCamera();
  Sprites::SetSize("Board/red", {2.0f, 1.0f});  // 64 x 32 pixels
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});  // 64 x 64
  MakeSprite("Board/red", {0, 0, 0}, parent->transform());
  Render();
  // The scaled sprite reaches 32 pixels from the centre each way, so 30 is inside and 34 outside.
  // Unscaled it would reach only 16 pixels up, and this corner point would be empty.
  EXPECT_TRUE(Reddish(At(kCx + 30, kCy + 30)));
  EXPECT_FALSE(Reddish(At(kCx + 34, kCy)));
  EXPECT_FALSE(Reddish(At(kCx, kCy + 34)));
}

TEST_F(WorldDrawTest, PathWordColorIsMultipliedByTheRenderersColor) {
  MakeCamera();
  Sprites::SetSize("Board/white", {2.0f, 2.0f});
  Sprites::SetSize("Board/grey", {2.0f, 2.0f});
  MakeSprite("Board/white", {-1.5f, 0.0f, 0.0f})->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
  // Half transparent grey over black: a quarter grey.
  MakeSprite("Board/grey", {1.5f, 0.0f, 0.0f})->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  Render();
  EXPECT_TRUE(Near(At(kCx - 48, kCy), {0.2f, 0.6f, 1.0f, 1.0f})) << At(kCx - 48, kCy);
  EXPECT_TRUE(Near(At(kCx + 48, kCy), {0.25f, 0.25f, 0.26f, 1.0f})) << At(kCx + 48, kCy);
}

TEST_F(WorldDrawTest, PathWordsPickTheShape) {
  // Each sprite fills a 64-pixel box; a circle leaves the box's corners clear, a triangle
  // pointing up leaves its top corners clear but not the bottom ones.
  struct Case {
    const char* path;
    bool centre;
    bool topCorner;
    bool bottomCorner;
  };
  const Case cases[] = {
      {"Bubble/red", true, false, false},
      {"Whatever/red", true, false, false},
      {"Board/wall red", true, true, true},
      {"UI/red bar", true, true, true},
      {"Aim/arrow red", true, false, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a reset process, so the former case's sprite can't show behind this
    // one; screen size, camera and sprite size must then be set up again before Render.
    ResetProcessState();
    Screen::SetSize(kWidth, kHeight);
    MakeCamera();
    Sprites::SetSize(c.path, {2.0f, 2.0f});
    MakeSprite(c.path, {0, 0, 0});
    Render();
    EXPECT_EQ(Reddish(At(kCx, kCy)), c.centre) << c.path;
    // The box reaches 32 pixels each way. The point (26, 28) is about 38 from the centre, outside
    // the circle. An upward triangle is about 2 pixels wide either side of its middle at 28 up,
    // but about 30 at 28 down, so only the lower probe hits it.
    EXPECT_EQ(Reddish(At(kCx - 26, kCy + 28)), c.topCorner) << c.path;
    EXPECT_EQ(Reddish(At(kCx - 26, kCy - 28)), c.bottomCorner) << c.path;
  }
}

TEST_F(WorldDrawTest, FlipXMirrorsTheBallsLightSpot) {
  MakeCamera();
  Sprites::SetSize("Bubble/white", {4.0f, 4.0f});  // 128 pixels across
  SpriteRenderer* ball = MakeSprite("Bubble/white", {0, 0, 0});
  Render();
  float leftLit = Luma(At(kCx - 20, kCy + 20));
  float rightLit = Luma(At(kCx + 20, kCy + 20));
  EXPECT_GT(leftLit, rightLit + 0.1f);

  // The same ball is drawn again with only the flip changed, so the light moving from upper left
  // to upper right is the flip's doing.
  ball->SetFlipX(true);
  Render();
  EXPECT_GT(Luma(At(kCx + 20, kCy + 20)), Luma(At(kCx - 20, kCy + 20)) + 0.1f);
}

TEST_F(WorldDrawTest, OnlyEnabledRenderersOnActiveObjectsInTheCamerasLayersDraw) {
  Camera* camera = MakeCamera();
  Sprites::SetSize("Board/red", {1.0f, 1.0f});
  // The three hidden sprites lie 64 pixels apart and are 32 wide, so each probe tests one reason
  // for not drawing. The fourth is the control that this sprite does draw.
  SpriteRenderer* disabled = MakeSprite("Board/red", {-2.0f, 0.0f, 0.0f});
  disabled->SetEnabled(false);
  SpriteRenderer* inactive = MakeSprite("Board/red", {0.0f, 0.0f, 0.0f});
  inactive->gameObject()->SetActive(false);
  SpriteRenderer* culled = MakeSprite("Board/red", {2.0f, 0.0f, 0.0f});
  culled->gameObject()->SetLayer(5);
  camera->SetCullingMask(~(1 << 5));
  SpriteRenderer* shown = MakeSprite("Board/red", {0.0f, 3.0f, 0.0f});
  Render();
  EXPECT_FALSE(Reddish(At(kCx - 64, kCy)));
  EXPECT_FALSE(Reddish(At(kCx, kCy)));
  EXPECT_FALSE(Reddish(At(kCx + 64, kCy)));
  EXPECT_TRUE(Reddish(At(kCx, kCy + 96)));

  // No frame is stepped between Destroy and Render: a destroyed object must be missing from the
  // very next picture.
  Object::Destroy(shown->gameObject());
  Render();
  EXPECT_FALSE(Reddish(At(kCx, kCy + 96)));
}

TEST_F(WorldDrawTest, LinesRunTheirWidthAndBlendTheirColorsAlongTheLength) {
  MakeCamera();
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  // Four units make 128 pixels, 64 either side of the centre. The probe 56 left is a sixteenth of
  // the way along and still nearly pure red; the one 70 left is past the end.
  line->SetPositions({{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
  line->SetStartWidth(0.5f);  // 16 pixels
  line->SetEndWidth(0.5f);
  line->SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
  line->SetEndColor({0.0f, 0.0f, 1.0f, 1.0f});
  Render();
  EXPECT_TRUE(Reddish(At(kCx - 56, kCy)));
  EXPECT_TRUE(Bluish(At(kCx + 56, kCy)));
  Color middle = At(kCx, kCy);
  EXPECT_NEAR(middle.r, 0.5f, 0.05f);
  EXPECT_NEAR(middle.b, 0.5f, 0.05f);
  // Half of the 16-pixel width lies above the middle, so 6 up is on the line and 10 up is off it.
  EXPECT_FALSE(Near(At(kCx, kCy + 6), kBackground));
  EXPECT_TRUE(Near(At(kCx, kCy + 10), kBackground));
  EXPECT_TRUE(Near(At(kCx - 70, kCy), kBackground));
}

} // namespace
} // namespace engine::testing
