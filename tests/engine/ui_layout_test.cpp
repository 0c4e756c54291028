/*
 * Checks where UI elements end up, in canvas units and in screen pixels, and which factor links
 * the two. Elements are built through the fixture, and their rectangles, local points and scale
 * factors are compared with values worked out by hand. The early tests use an unscaled canvas on a
 * 1080 by 1920 screen, where both spaces agree; the later ones change the screen size and let a
 * CanvasScaler set the factor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/math/quaternion.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_layout.hpp"
#include "tests/engine/ui_fixture.hpp"

namespace engine::testing {
namespace {

// Rectangles are given as left, bottom, width and height, with y growing upwards. Each part is
// compared separately, so a failure shows which one is off.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class UILayoutTest : public UITest {};

// The text names the element and also labels the failure trace.
struct PlacementCase {
  const char* what;
  UITest::Placement placement;
  Rect expected;
};

TEST_F(UILayoutTest, AnchorsPivotAndSizePlaceAnElementOnTheCanvas) {
  // The pivot lands on the anchor point plus the position. For the top right corner that is (1080
  // - 10, 1920 - 10) = (1070, 1910), and a pivot of (1, 1) puts the box 100 further left and down,
  // at (970, 1810). For the top bar the width is 1080 - 100 = 980 and the top edge 1920 - 100 =
  // 1820, so the bottom is 1620.
  const PlacementCase cases[] = {
      {"centred default", {}, {490, 910, 100, 100}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
      {"top-right corner, inset", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, {970, 1810, 100, 100}},
      {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {20, 20, 1040, 1880}},
      {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-100, 200}}, {50, 1620, 980, 200}},
      {"pivot away from the anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}}, {540, 960, 100, 100}},
      {"stretched, pivot in a corner", {{0, 0}, {1, 0}, {0, 0}, {30, 0}, {-60, 80}}, {30, 0, 1020, 80}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = MakeElement(c.what, canvas->transform(), c.placement);
    ExpectRect(UILayout::WorldRect(go->rectTransform()), c.expected);
    // With no scaler the factor is 1, so the same numbers hold in pixels.
    ExpectRect(UILayout::ScreenRect(go->rectTransform()), c.expected);
  }
}

TEST_F(UILayoutTest, ChildrenFollowTheParentsPivotScaleAndLocalOffset) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeElement("parent", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 400}});
  // The scale works from the pivot, here the bottom left corner, so that corner stays at (540,
  // 960) while the box grows to 800 by 800.
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = MakeElement("child", parent->transform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});

  ExpectRect(UILayout::WorldRect(parent->rectTransform()), {540, 960, 800, 800});
  // The child's top right corner sits on the parent's, at (540 + 800, 960 + 800) = (1340, 1760).
  // Its own size doubles to 200 by 100, which puts its origin at (1140, 1660).
  ExpectRect(UILayout::WorldRect(child->rectTransform()), {1140, 1660, 200, 100});
  EXPECT_FLOAT_EQ(UILayout::LossyScale(child->transform()).x, 2.0f);

  // A local move (as tweens do) shifts the element on top of its anchored position.
  child->transform()->SetLocalPosition({10, 0, 0});
  // The move of 10 is in the parent's units, so the parent's scale of 2 makes it 20: 1140 becomes
  // 1160.
  ExpectRect(UILayout::WorldRect(child->rectTransform()), {1160, 1660, 200, 100});
}

TEST_F(UILayoutTest, ScreenPointToLocalPointFollowsRotationAndFailsWhenScaledToNothing) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* bar = MakeElement("bar", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  RectTransform* rt = bar->rectTransform();
  Vector2 above{540, 1040};  // 80 px above the centre
  // The bar reaches only 50 above its centre before it is turned.
  EXPECT_FALSE(UILayout::RectangleContainsScreenPoint(rt, above));

  // After a quarter turn the bar's own x axis points up the screen. The point 80 px above the
  // centre becomes local (80, 0), which is within the half width of 100, and the screen rectangle
  // swaps its sides to 100 by 200.
  rt->SetLocalEulerAngles({0, 0, 90});
  std::optional<Vector2> local = UILayout::ScreenPointToLocalPointInRectangle(rt, above);
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 80.0f, 1e-3f);
  EXPECT_NEAR(local->y, 0.0f, 1e-3f);
  EXPECT_TRUE(UILayout::RectangleContainsScreenPoint(rt, above));
  EXPECT_NEAR(UILayout::ScreenRotation(rt), 90.0f, 1e-3f);
  ExpectRect(UILayout::ScreenRect(rt), {490, 860, 100, 200});

  // A zero scale squeezes all local x values onto one line, so no single local point belongs to a
  // screen point. The conversion then gives no value and the hit test says no.
  rt->SetLocalScale({0, 1, 1});
  Vector2 out{-1, -1};
  EXPECT_FALSE(UILayout::ScreenPointToLocalPointInRectangle(rt, above, nullptr, &out));
  EXPECT_FALSE(UILayout::RectangleContainsScreenPoint(rt, above));
}

TEST_F(UILayoutTest, ScaledCanvasSpansTheScreenInReferenceUnits) {
  Screen::SetSize(1080, 2340);
  Canvas* canvas = MakeScaledCanvas("Canvas", 1.0f);
  // A match of 1 follows the height alone: 2340 / 1920 = 1.21875. The canvas stays 1920 units high
  // and its width shrinks to 1080 / 1.21875, about 886 units.
  const float factor = 2340.0f / 1920.0f;
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), factor);
  EXPECT_NEAR(canvas->canvasSize().x, 1080.0f / factor, 1e-3f);
  EXPECT_FLOAT_EQ(canvas->canvasSize().y, 1920.0f);
  ExpectRect(canvas->pixelRect(), {0, 0, 1080, 2340});

  GameObject* full = MakeStretched("full", canvas->transform());
  ExpectRect(UILayout::ScreenRect(full->rectTransform()), {0, 0, 1080, 2340}, 1e-2f);
  // The engine's own rect() agrees once the canvas has taken the screen's size.
  EXPECT_NEAR(full->rectTransform()->rect().width, 1080.0f / factor, 1e-3f);

  GameObject* box = MakeElement("box", canvas->transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  // World rectangles stay in canvas units; only the screen rectangle takes the factor, so 100
  // units become 121.875 px.
  ExpectRect(UILayout::WorldRect(box->rectTransform()), {100, 100, 200, 200});
  ExpectRect(UILayout::ScreenRect(box->rectTransform()), {100 * factor, 100 * factor, 200 * factor, 200 * factor});
  // The point is the box's bottom right corner in pixels. The result is in canvas units from the
  // pivot at the bottom left, hence (200, 0).
  std::optional<Vector2> local =
      UILayout::ScreenPointToLocalPointInRectangle(box->rectTransform(), {300 * factor, 100 * factor});
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 200.0f, 1e-3f);
  EXPECT_NEAR(local->y, 0.0f, 1e-3f);

  // A nested canvas uses its root's factor, and the screen changing resizes the canvas.
  GameObject* inner = MakeStretched("inner", canvas->transform());
  EXPECT_FLOAT_EQ(inner->AddComponent<Canvas>()->scaleFactor(), factor);
  Screen::SetSize(1080, 1920);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  // The element was not touched after the screen changed, yet it spans the new size.
  ExpectRect(UILayout::ScreenRect(full->rectTransform()), {0, 0, 1080, 1920});
}

struct ScalerCase {
  int width;
  int height;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float expected;
};

TEST_F(UILayoutTest, ScalerBlendsWidthAndHeightInLogSpace) {
  using Mode = CanvasScaler::ScreenMatchMode;
  // The ratios are width / 1080 and height / 1920, blended as logarithms. For 1080 by 2340 they
  // are 1 and 1.21875, so a match of 0.5 gives the square root, about 1.104, where a plain average
  // would give 1.109. For 540 by 960 both are 0.5, so the match makes no difference. Expand takes
  // the smaller ratio and Shrink the larger, whatever the match says.
  const ScalerCase cases[] = {
      {1080, 1920, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
      {1080, 1920, Mode::MatchWidthOrHeight, 0.5f, 1.0f},
      {1080, 1920, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
      {1080, 2340, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
      {1080, 2340, Mode::MatchWidthOrHeight, 1.0f, 1.21875f},
      {1080, 2340, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1.21875f)},
      {540, 960, Mode::MatchWidthOrHeight, 0.3f, 0.5f},
      {1080, 2340, Mode::Expand, 0.0f, 1.0f},
      {1080, 2340, Mode::Shrink, 0.0f, 1.21875f},
  };
  // One scaler serves all the cases, so each pass must set size, mode and match again or it would
  // inherit them from the case before.
  CanvasScaler* scaler = MakeCanvas("Canvas")->gameObject()->AddComponent<CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution(), (Vector2{1080, 1920}));
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetSize(c.width, c.height);
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ComputeScaleFactor(), c.expected, 1e-5f);
    EXPECT_NEAR(scaler->GetComponent<Canvas>()->scaleFactor(), c.expected, 1e-5f);
  }

  // The screen is still 1080 by 2340 from the last case; in this mode the factor is the given one
  // and the screen plays no part.
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2.0f);
  EXPECT_FLOAT_EQ(scaler->GetComponent<Canvas>()->scaleFactor(), 2.0f);
  scaler->SetEnabled(false);
  EXPECT_FLOAT_EQ(scaler->GetComponent<Canvas>()->scaleFactor(), 1.0f) << "a disabled scaler leaves the canvas's own";
}

} // namespace
} // namespace engine::testing
