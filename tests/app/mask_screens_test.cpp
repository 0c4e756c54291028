// The tutorial overlay as the game's scene builder lays it out, on a half-size screen: where
// touches go, what draws over what, and what a dump reports.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/screens_scene.hpp"
#include "app/state_dump.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Builds the whole interface anew for each test and keeps the popup manager that the tests drive.
// Positions in the tests are in the 1080 by 1920 reference space and go through Screen() before
// they reach the input or the raycast.
class MaskScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Half the reference: the canvas scale factor is 0.5.
    engine::Screen::SetSize(540, 960);
    engine::SceneManager::RegisterScene("screens", [] { PlaceScreens(); });
    engine::SceneManager::LoadScene("screens");
    RunFrames(1);
    // Read after the scene has loaded and run a frame. A fatal failure in SetUp makes GoogleTest
    // skip the test body, so the tests use popups without checking it.
    popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
  }

  // A point of the reference screen on this one.
  static engine::Vector2 Screen(float x, float y) { return {x / 2.0f, y / 2.0f}; }

  // Names the object that a touch at this reference point would hit, or gives an empty string when
  // the raycast finds nothing. The point (540, 600) is asked for at pixel (270, 300).
  static std::string HitName(float x, float y) {
    engine::GameObject* hit = engine::EventSystem::Raycast(Screen(x, y));
    return hit != nullptr ? hit->name() : "";
  }

  bool Showing(const std::string& popup) const {
    for (const std::string& name : popups->showedLst()) {
      if (name == popup) return true;
    }
    return false;
  }

  // Where the first drawn graphic under the object of this name comes in the frame's drawing.
  static std::ptrdiff_t DrawnAt(const std::string& name) {
    // The list is collected anew on each call, so indices from two calls compare only while
    // nothing shown changes in between. A missing name gives -1.
    const std::vector<engine::UIDrawItem> items = engine::UIDrawList::Collect();
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Climbs from the graphic through its parents, so a popup's name matches whatever is drawn
      // inside it.
      for (const engine::Transform* t = items[i].graphic->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->name() == name) return static_cast<std::ptrdiff_t>(i);
      }
    }
    return -1;
  }

  PopupManager* popups = nullptr;
  LogRing log;
};

TEST_F(MaskScreensTest, TheSwapHoleLetsTouchesReachTheSwapButtonOnly) {
  WindowManger::Instance()->ShowWindow("game window");
  RunFrames(1);
  EXPECT_TRUE(BuildDump(log)["mask"].is_null());
  EXPECT_EQ(HitName(540, 600), "");  // the board: no interface there

  ASSERT_TRUE(popups->ShowPop("swap bubble guide mask"));
  // The hole spans x 390 to 690 and y 285 to 585. The point (540, 500) falls inside it and reaches
  // the button, while (540, 600) is 15 units past its edge and stops at the mask.
  EXPECT_EQ(BuildDump(log)["mask"], Json({{"type", 0}, {"rect", {390, 285, 300, 300}}}));
  EXPECT_EQ(HitName(540, 500), "swap button");
  EXPECT_EQ(HitName(540, 600), "maskCtrl");
  EXPECT_EQ(HitName(100, 1500), "maskCtrl");

  engine::Input::QueueTouch(engine::TouchPhase::Began, Screen(540, 600));
  // A queued touch takes effect when a frame runs, so press and release each get their own.
  RunFrames(1);
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject()) << "the board never sees it";
  engine::Input::QueueTouch(engine::TouchPhase::Ended, Screen(540, 600));
  RunFrames(1);

  ASSERT_TRUE(popups->DismissPop("swap bubble guide mask"));
  EXPECT_TRUE(BuildDump(log)["mask"].is_null());
  EXPECT_EQ(HitName(540, 600), "");
}

TEST_F(MaskScreensTest, TheOverlayDrawsOverTheOtherPopupsAndUnderItsGuides) {
  ASSERT_TRUE(popups->ShowPop("game target pop"));
  ASSERT_TRUE(popups->ShowPop("prep prop guide mask"));
  RunSeconds(0.5);
  EXPECT_EQ(BuildDump(log)["mask"], Json({{"type", 1}, {"rect", {160, 705, 760, 330}}}));
  const std::ptrdiff_t banner = DrawnAt("game target pop");
  const std::ptrdiff_t shade = DrawnAt("rect mask");
  const std::ptrdiff_t guide = DrawnAt("prep prop guide mask");
  // Only the first index needs this check: with the banner at 0 or later, the two comparisons
  // below also rule out -1 for the shade and the guide.
  ASSERT_GE(banner, 0);
  EXPECT_LT(banner, shade);
  EXPECT_LT(shade, guide);
}

TEST_F(MaskScreensTest, AWinStreakTapOpensItsPopupWhosePlayGoesBack) {
  // Shown through the popup cache, unlike the mask after it. This is the popup expected back once
  // play is pressed.
  PopupExtensions::ShowPopWithCache(popups, "game target pop");
  RunSeconds(0.5);
  ASSERT_TRUE(popups->ShowPop("win streak guide mask"));
  // The rect spans y 1054.5 to 1319.5, so the tap below at (300, 400) lies outside it. Here such a
  // tap moves the tutorial on, where the swap mask merely swallows it.
  EXPECT_EQ(BuildDump(log)["mask"], Json({{"type", 1}, {"rect", {195, 1054.5, 690, 265}}}));

  // A touch down and up at one point, as a script gives it.
  engine::Input::QueueTouch(engine::TouchPhase::Began, Screen(300, 400));
  RunFrames(1);
  engine::Input::QueueTouch(engine::TouchPhase::Ended, Screen(300, 400));
  RunFrames(1);
  EXPECT_FALSE(Showing("win streak guide mask"));
  EXPECT_TRUE(Showing("win streak guide pop"));
  RunSeconds(0.5);
  EXPECT_TRUE(BuildDump(log)["mask"].is_null());

  EXPECT_EQ(engine::Button::PressPath("popups/win streak guide pop/panel/play button"),
            engine::Button::PressResult::Pressed);
  RunSeconds(0.5);
  EXPECT_FALSE(Showing("win streak guide pop"));
  EXPECT_TRUE(Showing("game target pop"));
}

} // namespace
} // namespace app
