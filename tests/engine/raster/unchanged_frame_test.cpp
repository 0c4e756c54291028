// A frame whose drawing equals the last painted one is told apart without painting it; any
// change a player could see is not.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/raster/text_drawer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/raster/render_fixture.hpp"

namespace engine::testing {
namespace {

// Texts count as drawn; their pixels do not matter here.
class NullDrawer final : public TextDrawer {
 public:
  // With nothing drawn for text, a new label can be noticed through Changed() but not in pixels().
  void BeginFrame(PixelCanvas&) override {}
  void EndFrame() override {}
  void Draw(std::string_view, const Style&, const Placement&, Rgba8) override {}
};

// Borrowed pointers to the objects a case may alter. The fixture fills them in SetUp; the engine's
// objects own the components.
struct Scene {
  Camera* camera = nullptr;
  SpriteRenderer* ball = nullptr;
  SpriteRenderer* box = nullptr;
  LineRenderer* line = nullptr;
  Image* panel = nullptr;
  Text* label = nullptr;
};

struct ChangeCase {
  const char* name;
  // Applied once, after the first picture is painted, and has to alter something that is drawn.
  std::function<void(Scene&)> change;
};

// Lets GoogleTest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const ChangeCase& c) { return os << c.name; }

class UnchangedFrameTest : public UIRenderTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void SetUp() override {
    // The base fixture goes first: the camera, sprites and canvas below are made in the engine it
    // prepares.
    UIRenderTest::SetUp();
    UseTextDrawer(std::make_unique<NullDrawer>());
    scene.camera = Camera::main();
    Sprites::SetSize("Stage/red", {1.0f, 1.0f});
    // This look is not shown at first; a case swaps it in. It has the same size as the red one, so
    // that swap changes the look and nothing else.
    Sprites::SetSize("Stage/blue", {1.0f, 1.0f});
    Sprites::SetSize("Stage/rect/blue", {1.0f, 1.0f});
    scene.ball = MakeSprite("Stage/red", {0.0f, 1.0f, 0.0f});
    // Placed to overlap the ball, 0.2 to the side and up. Without the overlap, swapping their
    // order would leave the picture as it was.
    scene.box = MakeSprite("Stage/rect/blue", {0.2f, 1.2f, 0.0f});
    GameObject* lineObject = GameObject::Create("aim");
    scene.line = lineObject->AddComponent<LineRenderer>();
    scene.line->SetPositions({{-1.0f, -2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    scene.line->SetStartWidth(0.1f);
    scene.line->SetEndWidth(0.1f);
    Canvas* canvas = MakeCanvas();
    scene.panel = Panel(Box(canvas->transform(), {60, 30}, {0, -100}), {0.2f, 0.8f, 0.2f, 1.0f});
    scene.label = Box(canvas->transform(), {100, 30}, {0, 100})->AddComponent<Text>();
    scene.label->SetText("Moves");
  }

  // GoogleTest makes a new fixture for each test, so a change made to the scene does not reach the
  // next case.
  Scene scene;
};

// Runs once and without a case, so GetParam() may not be used here.
TEST_F(UnchangedFrameTest, AnUnchangedSceneIsNotPaintedAgainUntilThePictureIsForgotten) {
  EXPECT_TRUE(Changed()) << "nothing painted yet";
  Paint();
  // Copied because later paints reuse the picture; both the repainted and the plainly drawn frame
  // are held against it.
  const std::vector<std::uint32_t> first = pixels();
  EXPECT_FALSE(Changed());
  EXPECT_FALSE(Changed()) << "building again changes nothing";
  // Drops the remembered picture, so the same scene must count as changed again.
  ForgetPainted();
  EXPECT_TRUE(Changed());
  // What is painted from the list is what a plain draw paints.
  Paint();
  EXPECT_EQ(pixels(), first);
  Render();
  EXPECT_EQ(pixels(), first);
  EXPECT_FALSE(Changed()) << "a plain draw counts as painted";
}

TEST_P(UnchangedFrameTest, AVisibleChangeIsPaintedAsAWholeDrawWouldPaintIt) {
  Paint();
  // Needed as a starting point: if the untouched scene already counted as changed, the check after
  // the change would prove nothing.
  ASSERT_FALSE(Changed());
  GetParam().change(scene);
  EXPECT_TRUE(Changed());
  // Painted over the last picture, perhaps in part: the same pixels as a draw from nothing.
  Paint();
  // Kept before Render() draws the scene from nothing. A partial repaint that left a stale pixel
  // behind would differ from that full draw.
  const std::vector<std::uint32_t> overLast = pixels();
  // Painting must also have stored the new scene as the last one painted.
  EXPECT_FALSE(Changed());
  Render();
  EXPECT_EQ(overLast, pixels());
}

TEST_F(UnchangedFrameTest, AMovedSpriteOrBentLineRepaintsOnlyAroundItsOldAndNewPlace) {
  Paint();
  // The first picture has nothing to build on and is painted as one area.
  ASSERT_EQ(PaintedAreas().size(), 1u);
  scene.ball->transform()->SetPosition({0.0f, -3.0f, 0.0f});
  // Two separate things change before one paint, so the areas must cover the old and new places of
  // both.
  scene.line->SetPositions({{-1.0f, -2.0f, 0.0f}, {2.0f, 1.0f, 0.0f}});
  ASSERT_TRUE(Changed());
  Paint();
  std::int64_t area = 0;
  // The upper bounds are exclusive, so width is x1 - x0. Areas that overlapped would be counted
  // twice, which makes the limit below stricter.
  for (const PixelCanvas::Clip& a : PaintedAreas()) area += static_cast<std::int64_t>(a.x1 - a.x0) * (a.y1 - a.y0);
  EXPECT_GT(area, 0);
  // Under a quarter of the screen rules out a full repaint, and the check above rules out painting
  // nothing. The pixel comparison then shows that the small areas were enough.
  EXPECT_LT(area, static_cast<std::int64_t>(kWidth) * kHeight / 4);
  const std::vector<std::uint32_t> overLast = pixels();
  Render();
  EXPECT_EQ(overLast, pixels());
}

// Many steps are deliberately small, such as 0.01 units of movement, a panel going from 60 to 61
// wide, or one colour channel from 0.2 to 0.3, so a coarse comparison would miss them. The last
// case ignores the scene because the screen's size is global.
INSTANTIATE_TEST_SUITE_P(
    Changes, UnchangedFrameTest,
    ::testing::Values(
        ChangeCase{"SpriteMoved", [](Scene& s) { s.ball->transform()->SetPosition({0.01f, 1.0f, 0.0f}); }},
        ChangeCase{"SpriteTurned", [](Scene& s) { s.box->transform()->SetEulerAngles({0.0f, 0.0f, 10.0f}); }},
        ChangeCase{"SpriteScaled", [](Scene& s) { s.ball->transform()->SetLocalScale({1.1f, 1.0f, 1.0f}); }},
        ChangeCase{"SpriteTinted", [](Scene& s) { s.ball->SetColor({1.0f, 1.0f, 1.0f, 0.5f}); }},
        ChangeCase{"SpriteLookChanged", [](Scene& s) { s.ball->SetSprite("Stage/blue"); }},
        ChangeCase{"SpriteHidden", [](Scene& s) { s.box->SetEnabled(false); }},
        ChangeCase{"OrderSwapped", [](Scene& s) { s.ball->SetSortingOrder(5); }},
        ChangeCase{"LineBent",
                   [](Scene& s) { s.line->SetPositions({{-1.0f, -2.0f, 0.0f}, {1.0f, 0.1f, 0.0f}}); }},
        ChangeCase{"BackgroundChanged", [](Scene& s) { s.camera->SetBackgroundColor({0.1f, 0.0f, 0.0f, 1.0f}); }},
        ChangeCase{"CameraMoved", [](Scene& s) { s.camera->transform()->SetPosition({0.0f, 0.5f, -10.0f}); }},
        ChangeCase{"PanelRecolored", [](Scene& s) { s.panel->SetColor({0.2f, 0.8f, 0.3f, 1.0f}); }},
        ChangeCase{"PanelResized", [](Scene& s) { s.panel->rectTransform()->SetSizeDelta({61, 30}); }},
        ChangeCase{"TextChanged", [](Scene& s) { s.label->SetText("Moves 1"); }},
        ChangeCase{"ScreenResized", [](Scene&) { Screen::SetSize(RenderTest::kWidth, RenderTest::kHeight + 2); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace engine::testing
