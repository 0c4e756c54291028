/*
 * Checks what the renderer hands to its text drawer, without drawing glyphs. A RecordingDrawer
 * given to the renderer copies each run into a Recorded that the test also holds; after Render the
 * test compares the text, style, placement and colour there with values worked out from the canvas
 * or the camera. Canvas text arrives as a box to align and wrap within, world text as a single
 * point with an angle.
 */
#include "engine/raster/text_drawer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/raster/render_fixture.hpp"

namespace engine::testing {
namespace {

using Align = TextDrawer::Align;

// Shared by the test and the drawer, because the renderer takes sole ownership of the drawer and
// the test needs its results afterwards.
struct Recorded {
  struct Run {
    std::string text;
    TextDrawer::Style style;
    TextDrawer::Placement placement;
    Rgba8 color;
  };
  std::vector<Run> runs;
  int begun = 0;
  int ended = 0;
};

// Keeps every run of text the renderer hands over, and counts the frames around them.
class RecordingDrawer final : public TextDrawer {
 public:
  explicit RecordingDrawer(std::shared_ptr<Recorded> out) : out_(std::move(out)) {}
  void BeginFrame(PixelCanvas&) override { ++out_->begun; }
  void EndFrame() override { ++out_->ended; }
  void Draw(std::string_view text, const Style& style, const Placement& placement, Rgba8 color) override {
    // The text is copied into a string because the view need not outlive this call.
    out_->runs.push_back({std::string(text), style, placement, color});
  }

 private:
  std::shared_ptr<Recorded> out_;
};

class TextDrawerTest : public UIRenderTest {
 protected:
  void SetUp() override {
    UIRenderTest::SetUp();
    UseTextDrawer(std::make_unique<RecordingDrawer>(recorded_));
  }

  std::shared_ptr<Recorded> recorded_ = std::make_shared<Recorded>();
};

TEST_F(TextDrawerTest, UITextReachesTheDrawerInItsBoxWithItsStyleAndAlignment) {
  Canvas* canvas = MakeCanvas();
  auto* label = Box(canvas->transform(), {160, 60})->AddComponent<Text>();
  label->SetText("<b>Go</b>\nnow");
  label->SetFontSize(20);
  label->SetFontStyle(FontStyle::BoldAndItalic);
  label->SetLineSpacing(1.5f);
  label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  label->SetAlignment(TextAnchor::LowerRight);
  Render();
  EXPECT_EQ(recorded_->begun, 1);
  EXPECT_EQ(recorded_->ended, 1);
  ASSERT_EQ(recorded_->runs.size(), 1u);
  const Recorded::Run& run = recorded_->runs[0];
  // The tags are gone from the text, while the line break stays.
  EXPECT_EQ(run.text, "Go\nnow");
  EXPECT_EQ(run.style.pixelSize, 20);
  EXPECT_TRUE(run.style.bold);
  EXPECT_TRUE(run.style.italic);
  EXPECT_FLOAT_EQ(run.style.lineSpacing, 1.5f);
  // 160 x 60 in the middle of the 180 x 320 picture, y down.
  EXPECT_FLOAT_EQ(run.placement.box.x, 10.0f);
  EXPECT_FLOAT_EQ(run.placement.box.y, 130.0f);
  EXPECT_FLOAT_EQ(run.placement.box.w, 160.0f);
  EXPECT_FLOAT_EQ(run.placement.box.h, 60.0f);
  // LowerRight sets all three: the block sits against the box's right and bottom edges, and its
  // lines are flush right among themselves.
  EXPECT_EQ(run.placement.horizontal, Align::End);
  EXPECT_EQ(run.placement.vertical, Align::End);
  EXPECT_EQ(run.placement.lines, Align::End);
  EXPECT_FLOAT_EQ(run.placement.wrapWidth, 160.0f);
  EXPECT_DOUBLE_EQ(run.placement.angle, 0.0);
  EXPECT_EQ(run.color, (Rgba8{255, 0, 0, 255}));

  // The canvas scale reaches both the glyphs and the wrap width.
  canvas->SetScaleFactor(2.0f);
  // Runs pile up across renders, so the first picture's must go before counting again.
  recorded_->runs.clear();
  Render();
  ASSERT_EQ(recorded_->runs.size(), 1u);
  EXPECT_EQ(recorded_->runs[0].style.pixelSize, 40);
  EXPECT_FLOAT_EQ(recorded_->runs[0].placement.wrapWidth, 320.0f);
}

TEST_F(TextDrawerTest, WorldTextReachesTheDrawerAsAPointOnItsAnchorTurnedWithItsObject) {
  auto* mesh = GameObject::Create("score")->AddComponent<TextMesh>();
  mesh->transform()->SetPosition({1.0f, 2.0f, 0.0f});
  mesh->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
  mesh->SetText("<b>+50</b>");
  mesh->SetFontSize(40);
  mesh->SetCharacterSize(0.25f);  // a unit high: 32 pixels
  mesh->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  mesh->SetAnchor(TextMesh::Anchor::MiddleRight);
  mesh->SetAlignment(TextMesh::Alignment::Center);
  Render();
  ASSERT_EQ(recorded_->runs.size(), 1u);
  const Recorded::Run& run = recorded_->runs[0];
  EXPECT_EQ(run.text, "+50");
  EXPECT_EQ(run.style.pixelSize, 32);
  // 32 pixels a unit from the picture's centre (90, 160), y down.
  EXPECT_NEAR(run.placement.box.x, 122.0f, 0.01f);
  // y falls as the world rises: 160 - 2 * 32 is 96, while x is 90 + 1 * 32, or 122.
  EXPECT_NEAR(run.placement.box.y, 96.0f, 0.01f);
  EXPECT_FLOAT_EQ(run.placement.box.w, 0.0f);
  EXPECT_FLOAT_EQ(run.placement.box.h, 0.0f);
  // The anchor places the block against the point and the alignment only arranges the lines within
  // it, so MiddleRight with Center gives End, Middle and Middle.
  EXPECT_EQ(run.placement.horizontal, Align::End);
  EXPECT_EQ(run.placement.vertical, Align::Middle);
  EXPECT_EQ(run.placement.lines, Align::Middle);
  EXPECT_FLOAT_EQ(run.placement.wrapWidth, 0.0f);
  // Counter-clockwise in the world is clockwise on the picture.
  EXPECT_NEAR(run.placement.angle, -30.0, 0.01);
  // Half alpha is 127.5 of 255 and rounds up to 128.
  EXPECT_EQ(run.color, (Rgba8{255, 255, 255, 128}));
}

} // namespace
} // namespace engine::testing
