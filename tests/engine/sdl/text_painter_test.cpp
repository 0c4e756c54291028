/*
 * Renders world and canvas text and judges it by counting lit pixels in rectangles around the
 * picture's centre. The fixture installs a TextPainter as the text drawer, and the tests change a
 * label or mesh, render again and compare the counts. Rows are counted from the bottom, so a y
 * above kCy is the upper half. The missing font test builds its own renderer, because the font
 * path is given to the constructor.
 */
#include "engine/sdl/text_painter.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/raster/render_fixture.hpp"

namespace engine::testing {
namespace {

constexpr int kCx = RenderTest::kWidth / 2;
constexpr int kCy = RenderTest::kHeight / 2;
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The scene renderer's texts in the shipped font, over a black camera.
class TextPainterTest : public UIRenderTest {
 protected:
  void SetUp() override {
    UIRenderTest::SetUp();
    UseTextDrawer(std::make_unique<TextPainter>());
  }
};

TEST_F(TextPainterTest, WorldTextSitsOnItsAnchor) {
  auto* mesh = GameObject::Create("score")->AddComponent<TextMesh>();
  mesh->SetText("<b>IIII</b>");
  mesh->SetFontSize(40);
  mesh->SetCharacterSize(0.25f);  // a unit high: 32 pixels
  mesh->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  // Tells which halves of the picture get lit pixels. The anchor is the point of the text that
  // sits on the centre, so UpperLeft leaves the text to the right of it and below.
  struct Case {
    TextMesh::Anchor anchor;
    bool left;
    bool right;
    bool above;
    bool below;
  };
  const Case cases[] = {
      {TextMesh::Anchor::UpperLeft, false, true, false, true},
      {TextMesh::Anchor::LowerRight, true, false, true, false},
      {TextMesh::Anchor::MiddleCenter, true, true, true, true},
  };
  for (const Case& c : cases) {
    mesh->SetAnchor(c.anchor);
    Render();
    int anchor = static_cast<int>(c.anchor);
    EXPECT_EQ(LitPixels(0, 0, kCx, kHeight) > 0, c.left) << anchor;
    EXPECT_EQ(LitPixels(kCx, 0, kWidth, kHeight) > 0, c.right) << anchor;
    EXPECT_EQ(LitPixels(0, kCy, kWidth, kHeight) > 0, c.above) << anchor;
    EXPECT_EQ(LitPixels(0, 0, kWidth, kCy) > 0, c.below) << anchor;
  }
}

TEST_F(TextPainterTest, TextFollowsItsAlignmentAndTheCanvasScale) {
  Canvas* canvas = MakeCanvas();
  // The box is centred, so it covers kCx - 80 to kCx + 80 and kCy - 30 to kCy + 30; the rectangles
  // below are its left and right halves.
  auto* label = Box(canvas->transform(), {160, 60})->AddComponent<Text>();
  label->SetText("<b>II</b>");
  label->SetFontSize(20);
  label->SetColor(kWhite);
  label->SetAlignment(TextAnchor::MiddleLeft);
  Render();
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
  // Twice the width and twice the height give about four times the lit pixels; the range from 3 to
  // 5 leaves room for edge pixels.
  EXPECT_GT(scaled, unscaled * 3);
  EXPECT_LT(scaled, unscaled * 5);
}

TEST_F(TextPainterTest, TextLinesBreakAtNewlines) {
  Canvas* canvas = MakeCanvas();
  auto* label = Box(canvas->transform(), {160, 200})->AddComponent<Text>();
  label->SetFontSize(20);
  label->SetColor(kWhite);
  label->SetAlignment(TextAnchor::UpperCenter);
  label->SetText("I");
  Render();
  int oneLine = LitPixels(0, 0, kWidth, kHeight);
  // kHeight means that no lit row has been found yet, and it keeps the search below going.
  int lowest = kHeight;
  label->SetText("I\nI\nI");
  Render();
  // Three equal lines should light three times the pixels of one; two and a half is the lower
  // limit.
  EXPECT_GT(LitPixels(0, 0, kWidth, kHeight), oneLine * 5 / 2);
  // Goes up from the bottom row, so the first lit row is the foot of the last line.
  for (int y = 0; y < kHeight && lowest == kHeight; ++y) {
    if (LitPixels(0, y, kWidth, y + 1) > 0) lowest = y;
  }
  // Three lines of about 24 pixels down from the box's top edge, 100 pixels above the centre.
  EXPECT_LT(lowest, kCy + 100 - 55);
  // Three lines reach about 72 pixels down, to kCy + 28; the two limits accept kCy + 16 to kCy +
  // 44.
  EXPECT_GT(lowest, kCy + 100 - 85);
}

TEST_F(TextPainterTest, AMissingFontIsReportedOnceAndOnlyTextIsLeftOut) {
  Log::SetStderrEnabled(false);
  Log::Capture log;
  OffscreenRenderer picture(0, 0, "/no/such/font.ttf");
  Canvas* canvas = MakeCanvas();
  Panel(Box(canvas->transform(), {40, 40}, {0, 100}), kRed);
  auto* label = Box(canvas->transform(), {160, 60})->AddComponent<Text>();
  label->SetText("Hello");
  label->SetColor(kWhite);
  ASSERT_TRUE(picture.Render());
  // The second frame must not add a second error line.
  ASSERT_TRUE(picture.Render());
  EXPECT_EQ(log.Count(Log::Level::Error, "/no/such/font.ttf"), 1);
  // The panel above the centre is still painted, while the centre, inside the label's box, shows
  // the bare background.
  EXPECT_TRUE(Reddish(picture.PixelAt(kCx, kCy + 100)));
  EXPECT_TRUE(Near(picture.PixelAt(kCx, kCy), kBackground));
}

} // namespace
} // namespace engine::testing
