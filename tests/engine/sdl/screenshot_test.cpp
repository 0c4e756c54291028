/*
 * Saves a small scene as a PNG, loads the file again with SDL_image and judges its pixels, then
 * checks that failed writes are reported. Colours are tested by ranges and counts, not exact
 * values, which leaves room for soft edges and smoothed text. The fixture owns a temporary folder
 * for the pictures. Screen::SetSize comes before the shot because the picture takes its size from
 * the screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sdl/screenshot.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

// Lets unique_ptr free the surface, also when a failed ASSERT leaves the test early.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

class ScreenshotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The fixture's address is added because the seed alone may be the same for several tests.
    dir_ = std::filesystem::temp_directory_path() /
           ("screenshot_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    EngineTest::TearDown();
  }

  // A camera, three bubbles, a red panel across the top with a white label.
  static void BuildSmallScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // The view reaches 9.6 units above and below its centre. On a screen 480 pixels high that is
    // 19.2 units, or 25 pixels a unit, so the bubbles' centres stand 30 pixels apart.
    camera->AddComponent<Camera>()->SetOrthographicSize(9.6f);
    const char* paths[] = {"Bubble/red", "Bubble/green", "Bubble/yellow"};
    for (int i = 0; i < 3; ++i) {
      GameObject* bubble = GameObject::Create("bubble");
      // i - 1 gives x values of -1.2, 0 and 1.2, which puts the second bubble, the green one, in
      // the centre where the pixel check looks for it.
      bubble->transform()->SetPosition({static_cast<float>(i - 1) * 1.2f, 0.0f, 0.0f});
      bubble->AddComponent<SpriteRenderer>()->SetSprite(paths[i]);
    }
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* bar = GameObject::CreateUI("bar", canvas->transform());
    // Both anchors lie on the canvas's top edge, one at each end, so a size delta of 0 in x gives
    // the full width. With the pivot on the bar's own top edge, its 200 units of height hang down
    // from there.
    bar->rectTransform()->SetAnchorMin({0.0f, 1.0f});
    bar->rectTransform()->SetAnchorMax({1.0f, 1.0f});
    bar->rectTransform()->SetPivot({0.5f, 1.0f});
    bar->rectTransform()->SetSizeDelta({0.0f, 200.0f});
    bar->AddComponent<Image>()->SetColor({0.8f, 0.1f, 0.1f, 1.0f});
    GameObject* label = GameObject::CreateUI("label", bar->transform());
    label->rectTransform()->SetSizeDelta({800.0f, 150.0f});
    auto* text = label->AddComponent<Text>();
    text->SetText("Level 7");
    text->SetFontSize(90);
    text->SetAlignment(TextAnchor::MiddleCenter);
  }

  static SDL_Color PixelOf(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than the width times the pixel size because of
    // padding.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    Uint32 value = 0;
    // Copies just the bytes one pixel has, which depends on the loaded file, and avoids an
    // unaligned read. SDL_GetRGBA then picks out the channels by the surface's format.
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, HeadlessScreenshotIsAPictureOfTheScreensSize) {
  Screen::SetSize(270, 480);
  BuildSmallScene();
  RunFrames(2);
  std::string path = (dir_ / "shot.png").string();
  // A failure ends the test here, as the checks below need the file.
  ASSERT_TRUE(SaveScreenshot(path));

  Surface png(IMG_Load(path.c_str()));
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 270);
  EXPECT_EQ(png->h, 480);
  std::set<std::uint32_t> colors;
  int whiteInBar = 0;
  for (int y = 0; y < png->h; ++y) {
    for (int x = 0; x < png->w; ++x) {
      SDL_Color c = PixelOf(png.get(), x, y);
      // Packs red, green and blue into one number so that the set counts distinct colours; alpha
      // is left out.
      colors.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
      if (y < 50 && c.r > 200 && c.g > 200 && c.b > 200) ++whiteInBar;
    }
  }
  // Background, three shaded bubbles with soft edges, a panel and antialiased text.
  EXPECT_GT(colors.size(), 50u);
  EXPECT_GT(whiteInBar, 60);  // the label, inside the bar at the top of the file
  SDL_Color top = PixelOf(png.get(), 5, 5);
  EXPECT_GT(top.r, 180);  // the bar is at the top: rows run top-down in the file
  EXPECT_LT(top.g, 60);
  // The middle of 270 x 480, moved 5 pixels right and down; the neighbouring bubble's centre is 30
  // pixels away.
  SDL_Color middle = PixelOf(png.get(), 135 + 5, 240 + 5);
  EXPECT_GT(middle.g, middle.r + 50);  // the green bubble in the centre
}

TEST_F(ScreenshotTest, AnUnwritableFileIsAnErrorAndFalse) {
  Log::SetStderrEnabled(false);
  Screen::SetSize(27, 48);
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {(dir_ / "no such folder" / "shot.png").string(), "No such file or directory"},
      // Opens, takes the bytes into its buffer, and fails only when they reach it.
      {"/dev/full", "No space left on device"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so the count of one cannot include the error of the case
    // before.
    Log::Capture log;
    EXPECT_FALSE(SaveScreenshot(c.path)) << c.path;
    EXPECT_EQ(log.Count(Log::Level::Error, "cannot write the screenshot " + c.path + ": " + c.why), 1) << c.path;
  }
  // The failed save did not create the missing folder or leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(cases[0].path));
}

} // namespace
} // namespace engine::testing
