/*
 * Checks the mask overlay that covers the screen but for one hole: where the hole lies, which
 * touches the overlay takes, and how the guide popups open and close it. Each test runs on a scene
 * built in SetUp and asks for a hole either straight from the mask manager or by showing a guide
 * popup through the popup manager. The outcome is read from the manager's hole, the shade of the
 * matching controller, raycasts, and a count of presses on a button lying below the overlay. Where
 * a tap or a fade is involved, frames must run before the result is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/game/screens/mask_overlay.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

// Adds nothing to the base popup: the tests need it only as something for other popups to cover
// and to return to.
class BeginPop final : public UIPopBase {};

// A canvas at scale 1 over the 1080 x 1920 screen: the swap button centred 435 above the
// bottom, an ordinary popup, then the overlay and the guide popups above it.
class MaskScreensTest : public engine::testing::EngineTest {
 protected:
  // The order matters: the windows are created before the popups so that the overlay lies above
  // the button, and the popup manager is added last, when the popups it is asked for by name
  // already stand under it.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::CreateUI("canvas");
    canvas = root->AddComponent<engine::Canvas>();

    engine::GameObject* windows = MaskOverlay::Stretched("windows", root->transform());
    engine::GameObject* swapObject = engine::GameObject::CreateUI("swap button", windows->transform());
    engine::RectTransform* rt = swapObject->rectTransform();
    // Both anchors sit at the middle of the bottom edge, so the button's centre is at (540, 435)
    // on the 1080 x 1920 screen; 230 wide and high, it spans 425 to 655 across and 320 to 550 up.
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({0.5f, 0});
    rt->SetAnchoredPosition({0, 435});
    rt->SetSizeDelta({230, 230});
    swapObject->AddComponent<engine::Image>();
    swapObject->AddComponent<engine::Button>()->onClick.Add([this] { ++swaps; });

    engine::GameObject* popupsObject = MaskOverlay::Stretched("popups", root->transform());
    MaskOverlay::AddPop<BeginPop>("game begin pop", popupsObject->transform());
    // withRectangle is read here and not again, so a derived fixture has to set it before this
    // SetUp runs.
    overlay.Build(popupsObject->transform(), withRectangle);
    popups = popupsObject->AddComponent<PopupManager>();
  }

  bool Showing(const std::string& popup) const {
    for (const std::string& name : popups->showedLst()) {
      if (name == popup) return true;
    }
    return false;
  }

  // Queues both phases at one point, so there is no drag, then runs two frames for the input to be
  // handled; callers can read the effect straight after.
  static void Tap(engine::Vector2 at) {
    engine::Input::QueueTouch(engine::TouchPhase::Began, at);
    engine::Input::QueueTouch(engine::TouchPhase::Ended, at);
    RunFrames(2);
  }

  // Uses EXPECT on each side separately, so one failing rectangle reports all its wrong sides; the
  // float comparison allows for rounding.
  static void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
  }

  _UIMaskManager* manager() const { return overlay.manager; }

  bool withRectangle = true;
  engine::Canvas* canvas = nullptr;
  MaskOverlay overlay;
  PopupManager* popups = nullptr;
  // Presses that reached the swap button; a touch the overlay takes leaves it as it was.
  int swaps = 0;
};

// IsRaycastLocationValid answers true when the overlay takes the touch, so false means the touch
// goes on to what lies below.
TEST_F(MaskScreensTest, WithoutAHoleTheOverlayIsOffAndTakesNoTouch) {
  EXPECT_EQ(_UIMaskManager::Instance(), manager());
  EXPECT_FALSE(overlay.maskCtrl->activeSelf());
  EXPECT_FALSE(manager()->isInvokeMask());
  EXPECT_FALSE(manager()->showingHole().has_value());
  for (engine::Vector2 p : {engine::Vector2{540, 600}, engine::Vector2{10, 10}}) {
    EXPECT_FALSE(manager()->IsRaycastLocationValid(p, nullptr));
  }
  // Hiding with no hole changes nothing.
  manager()->HideMask();
  EXPECT_FALSE(overlay.maskCtrl->activeSelf());
}

// A hole's centre is the screen's centre plus its position times the canvas scale. The swap circle
// lies at 540 + 0 and 960 - 525 = 435, and radius 150 makes its corner (390, 285). At half scale
// the centre is (270, 217.5) and the radius 75, so the corner is (195, 142.5).
TEST_F(MaskScreensTest, HolesFollowTheirParametersTheCanvasScaleAndTheScreen) {
  struct Case {
    const char* name;
    int width;
    int height;
    float scale;
    MaskType type;
    engine::Vector2 position;
    // How many there are decides their use. A circle takes exactly one, its radius, and otherwise
    // falls back to 200. A rectangle takes width and height, with a corner radius third or 20 by
    // default; with one or four values it becomes 200 x 200 with corner 20.
    std::vector<float> parameters;
    engine::Rect screen;  // pixels
    engine::Vector2 size;  // of the shade, canvas units
    // Height over width, and below it the corner radius over the height: 690 x 265 with corner 15
    // gives 265/690 and 15/265. A circle is the square case, with ratio 1 and radius 0.5.
    float ratio;
    float radius;
  };
  const Case cases[] = {
      {"swap circle", 1080, 1920, 1.0f, MaskType::Circle, {0, -525}, {150}, {390, 285, 300, 300}, {300, 300}, 1, 0.5f},
      {"circle of two parameters", 1080, 1920, 1.0f, MaskType::Circle, {0, 0}, {50, 60}, {340, 760, 400, 400},
       {400, 400}, 1, 0.5f},
      {"circle without parameters", 1080, 1920, 1.0f, MaskType::Circle, {100, 0}, {}, {440, 760, 400, 400},
       {400, 400}, 1, 0.5f},
      {"half-scale canvas", 540, 960, 0.5f, MaskType::Circle, {0, -525}, {150}, {195, 142.5f, 150, 150},
       {300, 300}, 1, 0.5f},
      {"win streak rectangle", 1080, 1920, 1.0f, MaskType::Rectangle, {0, 227}, {690, 265, 15},
       {195, 1054.5f, 690, 265}, {690, 265}, 265.0f / 690.0f, 15.0f / 265.0f},
      {"rectangle of two parameters", 1080, 1920, 1.0f, MaskType::Rectangle, {0, -90}, {760, 330},
       {160, 705, 760, 330}, {760, 330}, 330.0f / 760.0f, 20.0f / 330.0f},
      {"rectangle of one parameter", 1080, 1920, 1.0f, MaskType::Rectangle, {0, 0}, {50}, {440, 860, 200, 200},
       {200, 200}, 1, 0.1f},
      {"rectangle of four parameters", 1080, 1920, 1.0f, MaskType::Rectangle, {0, 0}, {50, 60, 5, 5},
       {440, 860, 200, 200}, {200, 200}, 1, 0.1f},
      {"wide screen", 1440, 1920, 1.0f, MaskType::Rectangle, {0, 227}, {690, 265, 15}, {375, 1054.5f, 690, 265},
       {690, 265}, 265.0f / 690.0f, 15.0f / 265.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Screen size and scale are set before the hole is asked for, as its pixel rectangle depends
    // on both.
    engine::Screen::SetSize(c.width, c.height);
    canvas->SetScaleFactor(c.scale);
    manager()->ShowMask(c.type, c.position, c.parameters);
    ASSERT_TRUE(manager()->isInvokeMask());
    EXPECT_TRUE(overlay.maskCtrl->activeSelf());
    const std::optional<_UIMaskManager::ShownHole> hole = manager()->showingHole();
    ASSERT_TRUE(hole.has_value());
    EXPECT_EQ(hole->type, c.type);
    ExpectRect(hole->screenRect, c.screen.x, c.screen.y, c.screen.width, c.screen.height);

    _UIBaseMaskController* shown = manager()->showingMask();
    // The casts give both branches one type, the shared base of the two controllers.
    ASSERT_EQ(shown, c.type == MaskType::Circle ? static_cast<_UIBaseMaskController*>(overlay.circle)
                                                : static_cast<_UIBaseMaskController*>(overlay.rect));
    engine::Graphic* shade = shown->maskBase.Get();
    EXPECT_TRUE(shade->enabled());
    // Size and position stay in canvas units: the half-scale case still expects 300 x 300 here,
    // though its hole is 150 pixels wide.
    EXPECT_EQ(shade->rectTransform()->sizeDelta(), c.size);
    EXPECT_EQ(shade->rectTransform()->anchoredPosition(), c.position);
    EXPECT_FLOAT_EQ(shade->material().GetFloat(engine::HoleShade::kRatio), c.ratio);
    EXPECT_FLOAT_EQ(shade->material().GetFloat(engine::HoleShade::kRadius), c.radius);

    // Also needed for the next case: a hole still showing would keep the next one from opening.
    manager()->HideMask();
    EXPECT_FALSE(shade->enabled());
    EXPECT_FALSE(overlay.maskCtrl->activeSelf());
  }
}

TEST_F(MaskScreensTest, TheOverlayTakesTouchesOutsideTheHoleAndLetsThoseInsideThrough) {
  ASSERT_TRUE(popups->ShowPop("swap bubble guide mask"));
  // 65 above the centre of the hole, and below the button's top edge at 550.
  Tap({540, 500});
  EXPECT_EQ(swaps, 1) << "inside the hole, on the swap button";
  Tap({540, 600});
  EXPECT_EQ(swaps, 1);
  // The unchanged count is not proof enough, since (540, 600) is also above the button's top edge
  // at 550; the raycast shows that the overlay itself got the touch, 165 from the centre.
  EXPECT_EQ(engine::EventSystem::Raycast({540, 600}), overlay.maskCtrl) << "swallowed by the overlay";
  // Just inside and just outside the circle of radius 150 round (540, 435).
  EXPECT_FALSE(manager()->IsRaycastLocationValid({540 + 149, 435}, nullptr));
  // 107 along both axes is about 151.3 from the centre, so it is outside the circle though inside
  // the 300 x 300 square around it. This tells a true distance test from a test of the bounding
  // square.
  EXPECT_TRUE(manager()->IsRaycastLocationValid({540 + 107, 435 + 107}, nullptr));

  ASSERT_TRUE(popups->DismissPop("swap bubble guide mask"));
  EXPECT_EQ(engine::EventSystem::Raycast({540, 600}), nullptr);
  // 105 above the button's centre, still within its half height of 115.
  Tap({540, 540});
  EXPECT_EQ(swaps, 2);
}

TEST_F(MaskScreensTest, ARectangularHoleTakesTheWholeRectangleCornersIncluded) {
  manager()->ShowMask(MaskType::Rectangle, {0, 227}, {690, 265, 15});
  struct Point {
    engine::Vector2 at;
    bool taken;
  };
  // The hole spans 195 to 885 across and 1054.5 to 1319.5 up. Its exact corners let the touch
  // through, although the shade is drawn with corners rounded by 15: the touch test ignores the
  // rounding. The last four points lie one pixel or half a pixel beyond each side.
  for (const Point& p : {Point{{195, 1054.5f}, false}, Point{{885, 1319.5f}, false}, Point{{540, 1200}, false},
                         Point{{194, 1100}, true}, Point{{886, 1100}, true}, Point{{540, 1054}, true},
                         Point{{540, 1320}, true}}) {
    EXPECT_EQ(manager()->IsRaycastLocationValid(p.at, nullptr), p.taken) << p.at.x << ", " << p.at.y;
  }
}

TEST_F(MaskScreensTest, ASecondGuideWhileAHoleShowsGetsNoHole) {
  ASSERT_TRUE(popups->ShowPop("swap bubble guide mask"));
  ASSERT_TRUE(popups->ShowPop("win streak guide mask"));
  ASSERT_TRUE(manager()->showingHole().has_value());
  EXPECT_EQ(manager()->showingHole()->type, MaskType::Circle);
  ExpectRect(manager()->showingHole()->screenRect, 390, 285, 300, 300);
  // The second guide's shade must stay off, or two shades would cover the screen at once.
  EXPECT_FALSE(overlay.rect->maskBase->enabled());

  // The refused hole is not kept for later. With the first guide gone the second still shows, but
  // without a hole the overlay is off, and a point outside both holes passes through.
  ASSERT_TRUE(popups->DismissPop("swap bubble guide mask"));
  EXPECT_TRUE(Showing("win streak guide mask"));
  EXPECT_FALSE(manager()->isInvokeMask());
  EXPECT_FALSE(manager()->showingHole().has_value());
  EXPECT_FALSE(overlay.maskCtrl->activeSelf());
  EXPECT_FALSE(manager()->IsRaycastLocationValid({540, 600}, nullptr));
}

TEST_F(MaskScreensTest, GuideMasksRecordTheirGuideAndOpenTheirHoleUntilDismissed) {
  struct Case {
    const char* popup;
    MaskType type;
    engine::Rect screen;
    bool prepPropGuide;
    bool winStreakGuide;
  };
  for (const Case& c : {Case{"swap bubble guide mask", MaskType::Circle, {390, 285, 300, 300}, false, false},
                        Case{"prep prop guide mask", MaskType::Rectangle, {160, 705, 760, 330}, true, false},
                        Case{"win streak guide mask", MaskType::Rectangle, {195, 1054.5f, 690, 265}, false, true}}) {
    SCOPED_TRACE(c.popup);
    // Cleared in each round, so a flag found set afterwards was set by this popup and not by the
    // one before.
    _ApplicationModel::SetIsDisplayPrepPropGuide(false);
    _ApplicationModel::SetIsDisplayWinStreakGuide(false);
    ASSERT_TRUE(popups->ShowPop(c.popup));
    EXPECT_EQ(_ApplicationModel::IsDisplayPrepPropGuide(), c.prepPropGuide);
    EXPECT_EQ(_ApplicationModel::IsDisplayWinStreakGuide(), c.winStreakGuide);
    const std::optional<_UIMaskManager::ShownHole> hole = manager()->showingHole();
    ASSERT_TRUE(hole.has_value());
    EXPECT_EQ(hole->type, c.type);
    ExpectRect(hole->screenRect, c.screen.x, c.screen.y, c.screen.width, c.screen.height);

    ASSERT_TRUE(popups->DismissPop(c.popup));
    RunSeconds(0.2);  // the quick fade-out; some close their hole at its end
    EXPECT_FALSE(manager()->showingHole().has_value());
    EXPECT_FALSE(overlay.maskCtrl->activeSelf());
  }
}

TEST_F(MaskScreensTest, AWinStreakTapHandsOverAndPlayGoesBackThroughTheCache) {
  PopupExtensions::ShowPopWithCache(popups, "game begin pop");
  RunSeconds(0.3);
  // Shown directly and not through the cache, which is why the guide's name is missing from the
  // cached names below.
  ASSERT_TRUE(popups->ShowPop("win streak guide mask"));

  Tap({540, 1200});  // in the hole as anywhere else
  EXPECT_FALSE(Showing("win streak guide mask"));
  EXPECT_TRUE(Showing("win streak guide pop"));
  EXPECT_FALSE(Showing("game begin pop"));
  EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{"game begin pop", "win streak guide pop"}));
  RunSeconds(0.3);
  EXPECT_FALSE(manager()->showingHole().has_value());

  // Play takes its popup off the cache, which brings back the begin popup beneath it. The ignored
  // second press shows in the single light haptic.
  ASSERT_TRUE(overlay.winStreakPop->playBtn->Press());
  overlay.winStreakPop->playBtn->Press();  // one press per show
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), 1);
  RunSeconds(0.3);
  EXPECT_FALSE(Showing("win streak guide pop"));
  EXPECT_TRUE(Showing("game begin pop"));
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game begin pop"});
}

TEST_F(MaskScreensTest, TheTestPopClosesItselfThroughTheCacheAfterASecond) {
  PopupExtensions::ShowPopWithCache(popups, "game begin pop");
  PopupExtensions::ShowPopWithCache(popups, "test pop");
  // The two waits bracket the second: still showing after 0.9, gone by 1.4, which leaves time for
  // closing.
  RunSeconds(0.9);
  EXPECT_TRUE(Showing("test pop"));
  RunSeconds(0.5);
  EXPECT_FALSE(Showing("test pop"));
  EXPECT_TRUE(Showing("game begin pop"));
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game begin pop"});
}

class MaskScreensWithoutRectangleTest : public MaskScreensTest {
 protected:
  // The flag goes first because the base SetUp builds the overlay from it.
  void SetUp() override {
    withRectangle = false;
    MaskScreensTest::SetUp();
  }
};

TEST_F(MaskScreensWithoutRectangleTest, AShapeWithoutAControllerOpensNoHole) {
  manager()->ShowMask(MaskType::Rectangle, {0, 0}, {100, 100});
  EXPECT_FALSE(manager()->isInvokeMask());
  EXPECT_FALSE(overlay.maskCtrl->activeSelf());
  // The failed request must leave nothing behind that would block a shape whose controller exists.
  manager()->ShowMask(MaskType::Circle, {0, 0}, {100});
  EXPECT_TRUE(manager()->isInvokeMask());
}

} // namespace
} // namespace Test_Version::testing
