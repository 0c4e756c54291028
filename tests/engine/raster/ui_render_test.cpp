#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/hole_mask.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "tests/engine/raster/render_fixture.hpp"

namespace engine::testing {
namespace {

constexpr int kCx = RenderTest::kWidth / 2;
constexpr int kCy = RenderTest::kHeight / 2;
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  // Points of a 100 x 100 box around the centre, as offsets from it: filled or not.
  bool lowerLeft;
  bool lowerRight;
  bool upperLeft;
  bool upperRight;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ImageFillTest : public UIRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledImagesShowOnlyTheirShare) {
  const FillCase& c = GetParam();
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
  Panel(Stretched(low->transform()), kBlue);
  // Within one canvas: a child over its parent, a later sibling over an earlier one.
  GameObject* parent = Box(high->transform(), {60, 60}, {40, 0});
  Panel(parent, kBlue);
  Panel(Box(parent->transform(), {20, 20}), kWhite);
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
  EXPECT_TRUE(Reddish(At(kCx - 39, kCy + 100 + 39)));
  EXPECT_FALSE(Reddish(At(kCx - 39, kCy + 39)));
  EXPECT_TRUE(Reddish(At(kCx - 39, kCy)));  // a rounded panel keeps its straight sides
  EXPECT_FALSE(Reddish(At(kCx - 39, kCy - 100 + 39)));
  EXPECT_FALSE(Reddish(At(kCx - 30, kCy - 100 + 30)));
  EXPECT_TRUE(Reddish(At(kCx + 70 - 9, kCy + 100 + 9)));
}

TEST_F(UIRenderTest, HoleMaskDarkensAllButItsHole) {
  Canvas* canvas = MakeCanvas();
  Panel(Stretched(canvas->transform()), kWhite);
  auto* mask = Stretched(canvas->transform())->AddComponent<HoleMask>();
  mask->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  mask->SetHoleCenter({0, 60});  // relative to the mask's pivot, the screen's centre
  mask->SetHoleSize({80, 80});
  Render();
  EXPECT_TRUE(Near(At(kCx, kCy + 60), kWhite));
  EXPECT_TRUE(Near(At(kCx + 30, kCy + 60), kWhite));
  EXPECT_TRUE(Near(At(kCx + 36, kCy + 60 + 36), {0.25f, 0.25f, 0.25f, 1.0f}));  // outside the circle
  EXPECT_TRUE(Near(At(kCx, kCy), {0.25f, 0.25f, 0.25f, 1.0f}));
  EXPECT_TRUE(Near(At(2, 2), {0.25f, 0.25f, 0.25f, 1.0f}));

  mask->SetShape(HoleMask::Shape::RoundedRect);
  mask->SetCornerRadius(10.0f);
  Render();
  EXPECT_TRUE(Near(At(kCx + 36, kCy + 60 + 28), kWhite));
  EXPECT_TRUE(Near(At(kCx + 39, kCy + 60 + 39), {0.25f, 0.25f, 0.25f, 1.0f}));
}

TEST_F(UIRenderTest, RectMaskClipsItsChildren) {
  Canvas* canvas = MakeCanvas();
  GameObject* viewport = Box(canvas->transform(), {60, 60});
  viewport->AddComponent<RectMask2D>();
  Panel(Box(viewport->transform(), {200, 200}), kRed);
  Render();
  EXPECT_TRUE(Reddish(At(kCx + 25, kCy)));
  EXPECT_FALSE(Reddish(At(kCx + 35, kCy)));
  EXPECT_FALSE(Reddish(At(kCx, kCy - 35)));
}

} // namespace
} // namespace engine::testing
