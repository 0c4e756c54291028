/*
 * Builds small UI trees under a canvas, renders them and judges the picture by the colour of a few
 * pixels or the number of lit ones. A test hangs boxes from a canvas, gives them images, masks or
 * text, and calls Render before it reads a pixel; a component changed afterwards needs another
 * Render to show. Offsets and pixel reads run the same way, with y growing upwards, so a box
 * placed at {0, 100} directly under the canvas is read around (kCx, kCy + 100).
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprites.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/hole_mask.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "tests/sdl/render_fixture.hpp"

namespace engine::testing {
namespace {

constexpr int kCx = RenderTest::kWidth / 2;
constexpr int kCy = RenderTest::kHeight / 2;
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Canvas units are pixels here: no scaler, scale factor 1, over a black camera.
class UIRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeCamera();
  }

  static Canvas* MakeCanvas(int order = 0) {
    auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
  }

  // size x size centred on the parent's centre, offset by at.
  static GameObject* Box(Transform* parent, Vector2 size, Vector2 at = {}) {
    GameObject* go = GameObject::CreateUI("box", parent);
    go->rectTransform()->SetSizeDelta(size);
    go->rectTransform()->SetAnchoredPosition(at);
    return go;
  }

  static GameObject* Stretched(Transform* parent) {
    GameObject* go = GameObject::CreateUI("stretched", parent);
    // With the anchors on the parent's opposite corners the size delta is added to the parent's
    // size, so it has to be zero for an exact fit; in Box it is the size itself.
    go->rectTransform()->SetAnchorMin({0, 0});
    go->rectTransform()->SetAnchorMax({1, 1});
    go->rectTransform()->SetSizeDelta({0, 0});
    return go;
  }

  static Image* Panel(GameObject* go, Color color, const std::string& sprite = "") {
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
  }
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // The edge the fill starts from: 0 is left or bottom and 1 is right or top, by method; the
  // radial cases start at the bottom with 0.
  int origin;
  float amount;
  // Points of a 100 x 100 box around the centre, as offsets from it: filled or not.
  bool lowerLeft;
  bool lowerRight;
  bool upperLeft;
  bool upperRight;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, as the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class ImageFillTest : public UIRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledImagesShowOnlyTheirShare) {
  const FillCase& c = GetParam();
  Image* image = Panel(Box(MakeCanvas()->transform(), {100, 100}), kRed);
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  Render();
  // The probes lie off both axes, so none falls on the edge of a half fill. Half from the left
  // fills x from -50 to 0: -30 is red and +30 is not. Three quarters clockwise from the bottom
  // leaves only the lower right clear.
  EXPECT_EQ(Reddish(At(kCx - 30, kCy - 20)), c.lowerLeft);
  EXPECT_EQ(Reddish(At(kCx + 30, kCy - 20)), c.lowerRight);
  EXPECT_EQ(Reddish(At(kCx - 30, kCy + 20)), c.upperLeft);
  EXPECT_EQ(Reddish(At(kCx + 30, kCy + 20)), c.upperRight);
}

using M = Image::FillMethod;
// The case names become part of the test names, so they must be unique and hold no spaces or
// dashes.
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

TEST_F(UIRenderTest, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
  Canvas* high = MakeCanvas(5);
  Canvas* low = MakeCanvas(1);
  Panel(Box(high->transform(), {60, 60}, {-40, 0}), kRed);
  // Covers the whole screen, so the red box of the other canvas shows only if this one is drawn
  // first.
  Panel(Stretched(low->transform()), kBlue);
  // Within one canvas: a child over its parent, a later sibling over an earlier one.
  GameObject* parent = Box(high->transform(), {60, 60}, {40, 0});
  Panel(parent, kBlue);
  Panel(Box(parent->transform(), {20, 20}), kWhite);
  Panel(Box(high->transform(), {60, 20}, {40, 100}), kRed);
  Panel(Box(high->transform(), {20, 20}, {40, 100}), kWhite);
  Render();
  EXPECT_TRUE(Reddish(At(kCx - 40, kCy)));  // order 5 over order 1 though made first
  // The parent spans +10 to +70 and its child +30 to +50, so +60 hits the parent alone. The
  // sibling pair higher up has the same spans.
  EXPECT_TRUE(Bluish(At(kCx + 40 + 20, kCy)));
  EXPECT_TRUE(Near(At(kCx + 40, kCy), kWhite));
  EXPECT_TRUE(Near(At(kCx + 40, kCy + 100), kWhite));
  EXPECT_TRUE(Reddish(At(kCx + 40 + 20, kCy + 100)));
}

TEST_F(UIRenderTest, UIDrawsOverTheWorld) {
  Sprites::SetSize("Board/blue", {3.0f, 3.0f});
  // The orders are set against the expected result: the sprite's 1000 must not lift it over a
  // canvas at -1000.
  MakeSprite("Board/blue", {0, 0, 0})->SetSortingOrder(1000);
  Panel(Box(MakeCanvas(-1000)->transform(), {20, 20}), kRed);
  Render();
  EXPECT_TRUE(Reddish(At(kCx, kCy)));
  EXPECT_TRUE(Bluish(At(kCx + 30, kCy)));
}

TEST_F(UIRenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  GameObject* outer = Stretched(canvas->transform());
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = Box(outer->transform(), {100, 100});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Panel(Box(inner->transform(), {100, 100}), kWhite);
  Panel(Box(outer->transform(), {20, 20}, {0, 120}), kWhite);
  Render();
  // White under both groups keeps 0.5 * 0.5 = 0.25 over black. The other panel hangs from the
  // outer group only and keeps 0.5.
  EXPECT_TRUE(Near(At(kCx, kCy), {0.25f, 0.25f, 0.25f, 1.0f})) << At(kCx, kCy);
  EXPECT_TRUE(Near(At(kCx, kCy + 120), {0.5f, 0.5f, 0.5f, 1.0f})) << At(kCx, kCy + 120);
}

TEST_F(UIRenderTest, RoundAndCirclePanelsLeaveTheirCornersClear) {
  Canvas* canvas = MakeCanvas();
  Panel(Box(canvas->transform(), {80, 80}, {0, 100}), kRed);
  Panel(Box(canvas->transform(), {80, 80}), kRed, "UI/round_button");
  Panel(Box(canvas->transform(), {80, 80}, {0, -100}), kRed, "UI/circle");
  // Not round: the word only ends like one.
  Panel(Box(canvas->transform(), {20, 20}, {70, 100}), kRed, "UI/background");
  Render();
  for (int y : {kCy + 100, kCy, kCy - 100}) EXPECT_TRUE(Reddish(At(kCx, y))) << y;
  // One pixel inside the corner of a box that reaches 40 from its centre, so even a slight
  // rounding would clear it.
  EXPECT_TRUE(Reddish(At(kCx - 39, kCy + 100 + 39)));
  EXPECT_FALSE(Reddish(At(kCx - 39, kCy + 39)));
  EXPECT_TRUE(Reddish(At(kCx - 39, kCy)));  // a rounded panel keeps its straight sides
  EXPECT_FALSE(Reddish(At(kCx - 39, kCy - 100 + 39)));
  // About 42 from the centre, just outside a circle of radius 40, yet a corner rounded by 20 would
  // still be red here.
  EXPECT_FALSE(Reddish(At(kCx - 30, kCy - 100 + 30)));
  EXPECT_TRUE(Reddish(At(kCx + 70 - 9, kCy + 100 + 9)));
}

TEST_F(UIRenderTest, HoleMaskDarkensAllButItsHole) {
  Canvas* canvas = MakeCanvas();
  Panel(Stretched(canvas->transform()), kWhite);
  // Added after the white panel, so as a later sibling it darkens what is already drawn: 0.75
  // black over white leaves 0.25.
  auto* mask = Stretched(canvas->transform())->AddComponent<HoleMask>();
  mask->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  mask->SetHoleCenter({0, 60});  // relative to the mask's pivot, the screen's centre
  mask->SetHoleSize({80, 80});
  Render();
  EXPECT_TRUE(Near(At(kCx, kCy + 60), kWhite));
  EXPECT_TRUE(Near(At(kCx + 30, kCy + 60), kWhite));
  // The hole's radius is 40 and this point is about 51 from its centre, though still within the 80
  // x 80 square.
  EXPECT_TRUE(Near(At(kCx + 36, kCy + 60 + 36), {0.25f, 0.25f, 0.25f, 1.0f}));  // outside the circle
  EXPECT_TRUE(Near(At(kCx, kCy), {0.25f, 0.25f, 0.25f, 1.0f}));
  EXPECT_TRUE(Near(At(2, 2), {0.25f, 0.25f, 0.25f, 1.0f}));

  mask->SetShape(HoleMask::Shape::RoundedRect);
  mask->SetCornerRadius(10.0f);
  Render();
  // Dark under the circle, at about 46 from the centre, but within the rounded rectangle: 28 is
  // below 30, where the corner arcs begin. The next point is about 13 from its arc's centre,
  // beyond the radius of 10.
  EXPECT_TRUE(Near(At(kCx + 36, kCy + 60 + 28), kWhite));
  EXPECT_TRUE(Near(At(kCx + 39, kCy + 60 + 39), {0.25f, 0.25f, 0.25f, 1.0f}));
}

TEST_F(UIRenderTest, RectMaskClipsItsChildren) {
  Canvas* canvas = MakeCanvas();
  GameObject* viewport = Box(canvas->transform(), {60, 60});
  viewport->AddComponent<RectMask2D>();
  Panel(Box(viewport->transform(), {200, 200}), kRed);
  Render();
  // The viewport reaches 30 from the centre and its child 100, so at 35 only the clipping can keep
  // the red away.
  EXPECT_TRUE(Reddish(At(kCx + 25, kCy)));
  EXPECT_FALSE(Reddish(At(kCx + 35, kCy)));
  EXPECT_FALSE(Reddish(At(kCx, kCy - 35)));
}

TEST_F(UIRenderTest, TextFollowsItsAlignmentAndTheCanvasScale) {
  Canvas* canvas = MakeCanvas();
  auto* label = Box(canvas->transform(), {160, 60})->AddComponent<Text>();
  label->SetText("<b>II</b>");
  label->SetFontSize(20);
  label->SetColor(kWhite);
  label->SetAlignment(TextAnchor::MiddleLeft);
  Render();
  // The box spans 80 to either side of the centre, so each half is counted apart and aligned text
  // must leave the other half empty.
  int left = LitPixels(kCx - 80, kCy - 30, kCx, kCy + 30);
  EXPECT_GT(left, 20);
  EXPECT_EQ(LitPixels(kCx, kCy - 30, kCx + 80, kCy + 30), 0);
  // The tags are not drawn: two bars only, nothing like "<b>".
  EXPECT_LT(left, 200);

  label->SetAlignment(TextAnchor::MiddleRight);
  Render();
  EXPECT_EQ(LitPixels(kCx - 80, kCy - 30, kCx, kCy + 30), 0);
  EXPECT_GT(LitPixels(kCx, kCy - 30, kCx + 80, kCy + 30), 20);

  // Twice the scale: glyphs twice as tall and wide.
  label->SetAlignment(TextAnchor::MiddleCenter);
  Render();
  int unscaled = LitPixels(0, 0, kWidth, kHeight);
  canvas->SetScaleFactor(2.0f);
  Render();
  int scaled = LitPixels(0, 0, kWidth, kHeight);
  // Lit area grows with the square of the scale, about four times; the bounds leave room for
  // softened glyph edges.
  EXPECT_GT(scaled, unscaled * 3);
  EXPECT_LT(scaled, unscaled * 5);
}

TEST_F(UIRenderTest, TextLinesBreakAtNewlines) {
  Canvas* canvas = MakeCanvas();
  auto* label = Box(canvas->transform(), {160, 200})->AddComponent<Text>();
  label->SetFontSize(20);
  label->SetColor(kWhite);
  label->SetAlignment(TextAnchor::UpperCenter);
  label->SetText("I");
  Render();
  int oneLine = LitPixels(0, 0, kWidth, kHeight);
  // Starts as a value no row has: it ends the scan at the first lit row, and if nothing is lit it
  // stays and fails the upper bound below.
  int lowest = kHeight;
  label->SetText("I\nI\nI");
  Render();
  EXPECT_GT(LitPixels(0, 0, kWidth, kHeight), oneLine * 5 / 2);
  for (int y = 0; y < kHeight && lowest == kHeight; ++y) {
    if (LitPixels(0, y, kWidth, y + 1) > 0) lowest = y;
  }
  // Three lines of about 24 pixels down from the box's top edge, 100 pixels above the centre.
  EXPECT_LT(lowest, kCy + 100 - 55);
  EXPECT_GT(lowest, kCy + 100 - 85);
}

TEST_F(UIRenderTest, AMissingFontIsReportedOnceAndOnlyTextIsLeftOut) {
  Log::SetStderrEnabled(false);
  // Capturing starts before the renderer exists, so a report made while it is constructed counts
  // too.
  Log::Capture log;
  OffscreenRenderer picture(0, 0, "/no/such/font.ttf");
  Canvas* canvas = MakeCanvas();
  Panel(Box(canvas->transform(), {40, 40}, {0, 100}), kRed);
  auto* label = Box(canvas->transform(), {160, 60})->AddComponent<Text>();
  label->SetText("Hello");
  label->SetColor(kWhite);
  ASSERT_TRUE(picture.Render());
  // The second picture would bring a second report if the failure were not remembered.
  ASSERT_TRUE(picture.Render());
  EXPECT_EQ(log.Count(Log::Level::Error, "/no/such/font.ttf"), 1);
  EXPECT_TRUE(Reddish(picture.PixelAt(kCx, kCy + 100)));
  EXPECT_TRUE(Near(picture.PixelAt(kCx, kCy), kBackground));
}

} // namespace
} // namespace engine::testing
