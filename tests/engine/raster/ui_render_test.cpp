/*
 * Builds small UI scenes, paints them in software and judges them by sampled pixels. Tests make a
 * canvas, hang boxes from its transform, give those a panel or mask, then call Render() before
 * reading pixels with At(). Samples are offsets from the screen's centre and mostly sit a few
 * pixels to one side of an expected edge, so a shape that is slightly too large or too small
 * fails. Two tests render, change the scene and render again, which also shows that the second
 * frame follows the change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/hole_mask.hpp"
#include "engine/ui/hole_shade.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "tests/engine/raster/render_fixture.hpp"

namespace engine::testing {
namespace {

// The point samples are counted from: a box made without an offset is centred here. Larger y is
// further up, so kCy - 20 lies in the lower half.
constexpr int kCx = RenderTest::kWidth / 2;
constexpr int kCy = RenderTest::kHeight / 2;
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// One fill setting and the four quarters it should colour. The name becomes the test's suffix, so
// it must be unique in the suite and made of letters and digits.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  // What it means depends on the method: 0 and 1 are left and right for Horizontal, bottom and top
  // for Vertical. Radial360 with 0 starts at the bottom.
  int origin;
  // Share of the image to show. Values beyond 0 to 1 act like the nearer end, as the 1.5 and -0.5
  // cases check.
  float amount;
  // Points of a 100 x 100 box around the centre, as offsets from it: filled or not.
  bool lowerLeft;
  bool lowerRight;
  bool upperLeft;
  bool upperRight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failure would print the raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ImageFillTest : public UIRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledImagesShowOnlyTheirShare) {
  const FillCase& c = GetParam();
  // The box reaches 50 pixels from the centre each way, so the samples at 30 and 20 lie well
  // inside it and a missing colour can only come from the fill.
  Image* image = Panel(Box(MakeCanvas()->transform(), {100, 100}), kRed);
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  Render();
  EXPECT_EQ(Reddish(At(kCx - 30, kCy - 20)), c.lowerLeft);
  EXPECT_EQ(Reddish(At(kCx + 30, kCy - 20)), c.lowerRight);
  EXPECT_EQ(Reddish(At(kCx - 30, kCy + 20)), c.upperLeft);
  EXPECT_EQ(Reddish(At(kCx + 30, kCy + 20)), c.upperRight);
}

using M = Image::FillMethod;
// With half filled from the left the edge runs through kCx, leaving the samples at -30 red and
// those at +30 clear. Clockwise from the bottom means bottom, left, top, right: three quarters of
// a turn ends at the right, and just the lower right quarter stays empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(FillCase{"HorizontalFromTheLeft", M::Horizontal, 0, 0.5f, true, false, true, false},
                      FillCase{"HorizontalFromTheRight", M::Horizontal, 1, 0.5f, false, true, false, true},
                      FillCase{"VerticalFromTheBottom", M::Vertical, 0, 0.5f, true, true, false, false},
                      FillCase{"VerticalFromTheTop", M::Vertical, 1, 0.5f, false, false, true, true},
                      FillCase{"AboveOneIsFull", M::Horizontal, 0, 1.5f, true, true, true, true},
                      FillCase{"BelowZeroIsEmpty", M::Vertical, 0, -0.5f, false, false, false, false},
                      // From the bottom, clockwise: the left half first.
                      FillCase{"RadialHalfTurn", M::Radial360, 0, 0.5f, true, false, true, false},
                      FillCase{"RadialThreeQuarters", M::Radial360, 0, 0.75f, true, false, true, true}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

// The canvas with the higher order is created first, so drawing in creation order would put the
// blue full-screen panel over it and fail the first check.
TEST_F(UIRenderTest, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
  Canvas* high = MakeCanvas(5);
  Canvas* low = MakeCanvas(1);
  Panel(Box(high->transform(), {60, 60}, {-40, 0}), kRed);
  Panel(Stretched(low->transform()), kBlue);
  // Within one canvas: a child over its parent, a later sibling over an earlier one.
  GameObject* parent = Box(high->transform(), {60, 60}, {40, 0});
  Panel(parent, kBlue);
  // The child covers 30 to 50 right of the centre and its parent 10 to 70. The sample at +40
  // therefore meets both, while +60 meets the parent without the child.
  Panel(Box(parent->transform(), {20, 20}), kWhite);
  // These siblings repeat that layout 100 pixels higher: the wide red one comes first, so the
  // small white one must cover its middle and leave red at +60.
  Panel(Box(high->transform(), {60, 20}, {40, 100}), kRed);
  Panel(Box(high->transform(), {20, 20}, {40, 100}), kWhite);
  Render();
  EXPECT_TRUE(Reddish(At(kCx - 40, kCy)));  // order 5 over order 1 though made first
  EXPECT_TRUE(Bluish(At(kCx + 40 + 20, kCy)));
  EXPECT_TRUE(Near(At(kCx + 40, kCy), kWhite));
  EXPECT_TRUE(Near(At(kCx + 40, kCy + 100), kWhite));
  EXPECT_TRUE(Reddish(At(kCx + 40 + 20, kCy + 100)));
}

TEST_F(UIRenderTest, UIDrawsOverTheWorld) {
  Sprites::SetSize("Board/blue", {3.0f, 3.0f});
  // The orders are chosen to contradict the result: 1000 for the sprite against -1000 for the
  // canvas. If both were sorted in one list, the sprite would hide the panel.
  MakeSprite("Board/blue", {0, 0, 0})->SetSortingOrder(1000);
  Panel(Box(MakeCanvas(-1000)->transform(), {20, 20}), kRed);
  Render();
  EXPECT_TRUE(Reddish(At(kCx, kCy)));
  // The panel ends 10 pixels from the centre, so the sprite must still show at +30.
  EXPECT_TRUE(Bluish(At(kCx + 30, kCy)));
}

TEST_F(UIRenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  GameObject* outer = Stretched(canvas->transform());
  // A group has no picture of its own; its alpha is a factor for what is drawn beneath it in the
  // tree.
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = Box(outer->transform(), {100, 100});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // Both groups stand above this panel: 0.5 * 0.5 = 0.25 of white. The next one hangs from the
  // outer group directly and keeps 0.5. It lies 120 up, clear of this box, so the two do not
  // blend.
  Panel(Box(inner->transform(), {100, 100}), kWhite);
  Panel(Box(outer->transform(), {20, 20}, {0, 120}), kWhite);
  Render();
  EXPECT_TRUE(Near(At(kCx, kCy), {0.25f, 0.25f, 0.25f, 1.0f})) << At(kCx, kCy);
  EXPECT_TRUE(Near(At(kCx, kCy + 120), {0.5f, 0.5f, 0.5f, 1.0f})) << At(kCx, kCy + 120);
}

// Three boxes of equal size are stacked 100 pixels apart and differ in their sprite path, which
// alone decides the outline.
TEST_F(UIRenderTest, RoundAndCirclePanelsLeaveTheirCornersClear) {
  Canvas* canvas = MakeCanvas();
  Panel(Box(canvas->transform(), {80, 80}, {0, 100}), kRed);
  Panel(Box(canvas->transform(), {80, 80}), kRed, "UI/round_button");
  Panel(Box(canvas->transform(), {80, 80}, {0, -100}), kRed, "UI/circle");
  // Not round: the word only ends like one.
  Panel(Box(canvas->transform(), {20, 20}, {70, 100}), kRed, "UI/background");
  Render();
  for (int y : {kCy + 100, kCy, kCy - 100}) EXPECT_TRUE(Reddish(At(kCx, y))) << y;
  // One pixel inside the corner of a box that reaches 40 from its centre: the plain panel has to
  // fill it, the rounded one and the circle must not.
  EXPECT_TRUE(Reddish(At(kCx - 39, kCy + 100 + 39)));
  EXPECT_FALSE(Reddish(At(kCx - 39, kCy + 39)));
  EXPECT_TRUE(Reddish(At(kCx - 39, kCy)));  // a rounded panel keeps its straight sides
  EXPECT_FALSE(Reddish(At(kCx - 39, kCy - 100 + 39)));
  // Tells a circle from a box with small rounded corners: (30, 30) is about 42.4 from the centre,
  // just beyond the radius of 40.
  EXPECT_FALSE(Reddish(At(kCx - 30, kCy - 100 + 30)));
  EXPECT_TRUE(Reddish(At(kCx + 70 - 9, kCy + 100 + 9)));
}

TEST_F(UIRenderTest, HoleMaskDarkensAllButItsHole) {
  Canvas* canvas = MakeCanvas();
  Panel(Stretched(canvas->transform()), kWhite);
  auto* mask = Stretched(canvas->transform())->AddComponent<HoleMask>();
  // Black at 0.75 over white leaves 1 - 0.75 = 0.25, the grey expected wherever the mask darkens.
  mask->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  mask->SetHoleCenter({0, 60});  // relative to the mask's pivot, the screen's centre
  // The hole is a circle until a shape is set, here with a radius of 40. A sample 30 to the side
  // is inside; (36, 36) is about 50.9 away, so it is dark although it lies within the 80 x 80
  // square.
  mask->SetHoleSize({80, 80});
  Render();
  EXPECT_TRUE(Near(At(kCx, kCy + 60), kWhite));
  EXPECT_TRUE(Near(At(kCx + 30, kCy + 60), kWhite));
  EXPECT_TRUE(Near(At(kCx + 36, kCy + 60 + 36), {0.25f, 0.25f, 0.25f, 1.0f}));  // outside the circle
  EXPECT_TRUE(Near(At(kCx, kCy), {0.25f, 0.25f, 0.25f, 1.0f}));
  EXPECT_TRUE(Near(At(2, 2), {0.25f, 0.25f, 0.25f, 1.0f}));

  // The same scene is drawn again with just the shape changed. The square now reaches 40 each way
  // and its corner arcs are centred at (30, 30). The sample (36, 28) lies below the arc's start
  // and is clear, though the circle would have left it dark. (39, 39) is about 12.7 from the arc's
  // centre, beyond the radius of 10.
  mask->SetShape(HoleMask::Shape::RoundedRect);
  mask->SetCornerRadius(10.0f);
  Render();
  EXPECT_TRUE(Near(At(kCx + 36, kCy + 60 + 28), kWhite));
  EXPECT_TRUE(Near(At(kCx + 39, kCy + 60 + 39), {0.25f, 0.25f, 0.25f, 1.0f}));
}

// A hole's box and shape values, with points that must show the white panel and points that must
// be dimmed.
struct HoleCase {
  const char* name;
  Vector2 size;
  // Height over width of the shape before it is fitted to the box: 60 / 100 = 0.6 keeps the first
  // case's corners round.
  float ratio;  // 0: not set
  // In these cases a share of the shape's height: 20 / 60 gives corners of 20 in a box 60 high,
  // and 0.5 rounds the ends completely.
  float radius;
  // Offsets from the hole's centre, in pixels.
  std::vector<Vector2> clear;
  std::vector<Vector2> dark;
};

void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }

class HoleShadeTest : public UIRenderTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleShadeTest, DarkensTheCanvasButItsOwnShapedRectangle) {
  const HoleCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  Panel(Stretched(canvas->transform()), kWhite);
  // A small element: the shade still covers the whole canvas.
  const Vector2 at{0, 40};
  // The element's own rectangle is the hole, so its size and place are the hole's. It is moved off
  // the centre so that a hole stuck to the middle of the screen would fail.
  auto* shade = Box(canvas->transform(), c.size, at)->AddComponent<HoleShade>();
  shade->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  // A ratio of 0 is not passed on, because the case is about what the shade does when the material
  // was given none.
  if (c.ratio > 0.0f) shade->material().SetFloat(HoleShade::kRatio, c.ratio);
  shade->material().SetFloat(HoleShade::kRadius, c.radius);
  Render();
  const Color dim{0.25f, 0.25f, 0.25f, 1.0f};
  // Turns an offset from the hole's centre into a screen pixel. The casts cut off fractions, so
  // the cases use whole numbers.
  auto pixel = [&](Vector2 d) {
    return At(kCx + static_cast<int>(at.x + d.x), kCy + static_cast<int>(at.y + d.y));
  };
  for (Vector2 d : c.clear) EXPECT_TRUE(Near(pixel(d), kWhite)) << d.x << ", " << d.y << ": " << pixel(d);
  for (Vector2 d : c.dark) EXPECT_TRUE(Near(pixel(d), dim)) << d.x << ", " << d.y << ": " << pixel(d);
  // Two opposite corners of the screen, far outside the element's rectangle.
  EXPECT_TRUE(Near(At(2, 2), dim));
  EXPECT_TRUE(Near(At(kWidth - 3, kHeight - 3), dim));
}

// The points are picked close to the curve. In the first case (-40, 20) is about 14 from its arc's
// centre at (-30, 10) and clear, while (48, 28) is about 25.5 from (30, 10) and dark. The last two
// cases share the point (42, 16): for the ellipse 0.84² + 0.64² is about 1.12, so it is outside;
// with round ends it is about 23.3 from (25, 0), within the radius of 25.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HoleShadeTest,
    ::testing::Values(
        // Corners of 20: the corner's box is dark outside its quarter circle.
        HoleCase{"RoundedRectangle", {100, 60}, 0.6f, 20.0f / 60.0f,
                 {{0, 0}, {48, 0}, {0, 28}, {-40, 20}}, {{48, 28}, {-48, -28}, {0, 33}, {53, 0}}},
        HoleCase{"SquareWithHalfRadiusIsACircle", {80, 80}, 1.0f, 0.5f,
                 {{0, 0}, {38, 0}, {0, -38}, {25, 25}}, {{30, 30}, {-30, -30}, {0, 42}}},
        HoleCase{"NoRadiusKeepsSharpCorners", {80, 40}, 0.5f, 0.0f, {{38, 18}, {-38, -18}}, {{42, 0}, {0, 22}}},
        // A square shape stretched over a wide box: an ellipse.
        HoleCase{"RatioShapesTheHoleInItsBox", {100, 50}, 1.0f, 0.5f, {{0, 0}, {46, 0}, {0, 23}},
                 {{42, 16}, {-42, -16}}},
        // Without a ratio the box's own: round ends of radius 25.
        HoleCase{"NoRatioKeepsTheCornersRound", {100, 50}, 0.0f, 0.5f, {{42, 16}, {0, 23}}, {{48, 20}, {-48, -20}}}),
    [](const ::testing::TestParamInfo<HoleCase>& param) { return std::string(param.param.name); });

TEST_F(UIRenderTest, RectMaskClipsItsChildren) {
  Canvas* canvas = MakeCanvas();
  GameObject* viewport = Box(canvas->transform(), {60, 60});
  viewport->AddComponent<RectMask2D>();
  // The child reaches 100 from the centre but the viewport 30, so red at 25 and none at 35 puts
  // the cut at the mask's edge, sideways and downwards.
  Panel(Box(viewport->transform(), {200, 200}), kRed);
  Render();
  EXPECT_TRUE(Reddish(At(kCx + 25, kCy)));
  EXPECT_FALSE(Reddish(At(kCx + 35, kCy)));
  EXPECT_FALSE(Reddish(At(kCx, kCy - 35)));
}

// A ball look registered for a path is the board's bubble: an image with that path shows the
// same bubble, light spot, halves and marks included, and keeps to its mask.
TEST_F(UIRenderTest, AnImageWhosePathHasABallLookDrawsItAsTheWorldDrawsThatBubble) {
  using Figure = SpriteLook::Figure;
  SpriteLook ball;
  ball.shape = SpriteLook::Shape::Circle;
  ball.color = kRed;
  ball.secondColor = kBlue;
  ball.figures.push_back({Figure::Kind::Disc, {{0.0f, 0.45f}, {0.25f, 0.25f}}, 0.0f, false, kWhite});
  SpriteLook::RegisterNamed("Test/two tone", ball);
  // It has the ball's figures but no shape, so a figure by itself must not turn a panel into a
  // ball.
  SpriteLook overlay;
  overlay.shape = SpriteLook::Shape::None;
  overlay.figures = ball.figures;
  SpriteLook::RegisterNamed("Test/overlay", overlay);

  SpriteRenderer* sprite = MakeSprite("Test/two tone", {0.0f, 0.0f, 0.0f});
  sprite->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});  // 64 pixels across
  Render();
  // A copy, since the next Render() replaces the picture it is compared with.
  const std::vector<std::uint32_t> world = pixels();
  // These stop the test if the sprite did not show its halves and spot; otherwise two equally
  // empty frames would pass the comparison below.
  ASSERT_TRUE(Reddish(At(kCx - 20, kCy)));
  ASSERT_TRUE(Bluish(At(kCx + 20, kCy)));
  ASSERT_TRUE(Near(At(kCx, kCy + 14), kWhite, 0.05f));
  // The sprite has to be gone, or it would supply the expected pixels itself when the image is
  // drawn.
  sprite->gameObject()->SetActive(false);

  Canvas* canvas = MakeCanvas();
  // The box is 64 wide to match the sprite's size on screen, and white leaves the look's own
  // colours as they are. The comparison covers the whole frame, edges included.
  Panel(Box(canvas->transform(), {64, 64}), kWhite, "Test/two tone");
  Render();
  EXPECT_EQ(pixels(), world);

  // Under a mask narrower than the ball, neither half passes its edges.
  GameObject* viewport = Box(canvas->transform(), {40, 100}, {-50, 100});
  viewport->AddComponent<RectMask2D>();
  // The viewport spans -70 to -30 from the centre. The ball's centre lands at -50 - 10 = -60, so
  // it spans -92 to -28 and passes the mask on both sides: the red half on the left, the blue one
  // on the right.
  Panel(Box(viewport->transform(), {64, 64}, {-10, 0}), kWhite, "Test/two tone");
  // An overlay's look and a path without a look of its own stay panels.
  Panel(Box(canvas->transform(), {40, 40}, {-50, -100}), kWhite, "Test/overlay");
  Panel(Box(canvas->transform(), {40, 40}, {50, -100}), kWhite, "Test/bubble");
  Render();
  EXPECT_TRUE(Near(At(kCx - 71, kCy + 100), kBackground)) << "the red half ends at the mask";
  EXPECT_TRUE(Reddish(At(kCx - 65, kCy + 100)));
  EXPECT_TRUE(Bluish(At(kCx - 40, kCy + 100)));
  EXPECT_TRUE(Near(At(kCx - 29, kCy + 100), kBackground)) << "the blue half ends at the mask";
  // Two pixels in from the lower left corner of a box spanning -70 to -30 and -120 to -80; a ball
  // would leave this point clear.
  EXPECT_TRUE(Near(At(kCx - 68, kCy - 118), kWhite)) << "a square corner";
  EXPECT_TRUE(Near(At(kCx + 32, kCy - 118), kWhite)) << "a square corner";
}

} // namespace
} // namespace engine::testing
