/*
 * Checks how a screen cut-out becomes a usable screen rectangle and how UI panels are laid out to
 * fit it. A cut-out provider reports to a callback that keeps the result in static state, and the
 * adaptor raises an event that carries the new rectangle to the panels, which turn its distance
 * from the screen edges into offsets. A report may come from another thread and then takes effect
 * only in a main-thread dispatch, so those tests join the provider before running frames. The
 * provider must be installed before the first adaptor exists, because that is when the request
 * goes out. Cut-outs measure y from the top, safe areas from the bottom.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/screen.hpp"
#include "engine/services/cutout_provider.hpp"
#include "engine/services/screen_cutout.hpp"
#include "engine/services/threaded_cutout_provider.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/util/log.hpp"
#include "framework/screen/anroid_notch_screen.hpp"
#include "framework/screen/custom_safe_area.hpp"
#include "framework/screen/notch_screen_callback.hpp"
#include "framework/screen/safe_area.hpp"
#include "framework/screen/safe_area_adaptor.hpp"
#include "framework/screen/ui_filling.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using engine::CutoutInsets;
using engine::Rect;
using engine::Vector2;

// Allows only a few float steps of error, which suits rectangles built from whole pixel numbers.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The tolerance is absolute and wider than in ExpectRect, because offsets are often pixel counts
// divided by a canvas scale such as 1.109375.
void ExpectVector(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Counts requests and answers "no cut-out" at once.
class CountingCutoutProvider final : public engine::CutoutProvider {
 public:
  // Keeps a pointer to the test's own counter, since the provider itself is moved into the cut-out
  // service. The counter has to outlive each request.
  explicit CountingCutoutProvider(int* requests) : requests_(requests) {}
  void Request(engine::CutoutCallback onResult) override {
    ++*requests_;
    // Answers inside the call, on the calling thread, so a test can check the count without
    // joining or running a frame.
    onResult(false, {});
  }

 private:
  int* requests_;
};

// A 1080 x 2340 portrait phone.
class SafeAreaTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that the size set next is what the test body starts with.
    EngineTest::SetUp();
    engine::Screen::SetSize(1080, 2340);
  }

  // Installs a provider that answers from its own thread; it lives in the cut-out service.
  static engine::ThreadedCutoutProvider* AnswerFromAnotherThread(bool hasCutout, CutoutInsets insets) {
    auto provider = std::make_unique<engine::ThreadedCutoutProvider>(hasCutout, insets);
    // The pointer is taken before the move, which leaves the unique_ptr empty. It lets the test
    // call Join and stays valid only while the service holds this provider.
    engine::ThreadedCutoutProvider* raw = provider.get();
    engine::ScreenCutout::SetProvider(std::move(provider));
    return raw;
  }

  // A stretched panel under a root canvas, optionally scaled to the 1080 x 1920 reference.
  static engine::GameObject* MakePanel(const std::string& name, float scalerMatch = -1.0f) {
    // A negative scalerMatch adds no scaler, so one canvas unit is one screen pixel and expected
    // offsets can be written in pixels. 0 would follow the width ratio and 1 the height ratio.
    engine::GameObject* canvas = engine::GameObject::CreateUI(name + " canvas");
    canvas->AddComponent<engine::Canvas>();
    if (scalerMatch >= 0.0f) canvas->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(scalerMatch);
    engine::GameObject* panel = engine::GameObject::CreateUI(name, canvas->transform());
    engine::RectTransform* rt = panel->rectTransform();
    // Anchors at both corners with no size delta make both offsets zero, so whatever a component
    // writes later reads directly as the distance from the canvas edges.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return panel;
  }
};

// One cut-out on one screen size, with the safe area that should remain. The edges use the
// cut-out's y-down coordinates, while expected uses y-up: a notch 80 deep at the top of a 2340
// screen leaves y 0 and height 2260, not y 80.
struct BandCase {
  const char* name;
  int width;
  int height;
  CutoutInsets edges;  // left, right, top, bottom, y from the top
  Rect expected;
};

// Runs a table of cut-outs through the callback directly, with no provider or thread. For the
// landscape notch at the top left, the left band costs 80 x 1080 = 86400 pixels and the top band
// 300 x 2340 = 702000, so the left band goes and x starts at 80 with width 2260.
TEST_F(SafeAreaTest, TheCutoutTakesTheCheaperBandOnTheSideItSitsOn) {
  const BandCase cases[] = {
      // Top, not left: 280 x 2340 >= 80 x 1080, so the top band down to the notch's lower edge.
      {"notch at the top centre", 1080, 2340, {400, 680, 0, 80}, {0, 0, 1080, 2260}},
      // Left and top: 120 x 2340 >= 110 x 1080, the top band again.
      {"hole at the top left", 1080, 2340, {40, 120, 30, 110}, {0, 0, 1080, 2230}},
      {"landscape notch at the top left", 2340, 1080, {0, 80, 0, 300}, {80, 0, 2260, 1080}},
      {"hole at the left edge", 1080, 2340, {0, 60, 1000, 1200}, {60, 0, 1020, 2340}},
      // Right band: everything from the cut-out's left edge rightwards goes.
      {"landscape notch at the top right", 2340, 1080, {2240, 2340, 0, 300}, {0, 0, 2240, 1080}},
      {"hole at the right edge", 1080, 2340, {1000, 1080, 1000, 1030}, {0, 0, 1000, 2340}},
      // Bottom band: the rows below the cut-out's top edge (80 up from the bottom) go.
      {"cut-out at the bottom left", 1080, 2340, {0, 300, 2260, 2340}, {0, 80, 1080, 2260}},
      {"tall cut-out rising from the bottom edge", 1080, 2340, {500, 580, 2000, 2340}, {0, 340, 1080, 2000}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The size has to be set before the answer arrives, because the bands are measured against the
    // current screen and the cases mix portrait with landscape.
    engine::Screen::SetSize(c.width, c.height);
    NotchScreenCallback callback;
    callback.onResult(true, c.edges);
    // The cut-out is stored as reported, with y still from the top, and only the safe area is
    // flipped. Both are read through the class, so each case replaces the result of the one
    // before.
    ExpectRect(NotchScreenCallback::Cutout(),
               Rect::MinMaxRect(c.edges.left, c.edges.top, c.edges.right, c.edges.bottom));
    ExpectRect(NotchScreenCallback::SafeArea(), c.expected);
    ExpectRect(AnroidNotchScreen::SafeArea(), c.expected);
  }
}

TEST_F(SafeAreaTest, AnAnswerFromAnotherThreadReachesSubscribersInTheNextDispatchOnTheMainThread) {
  engine::ThreadedCutoutProvider* provider = AnswerFromAnotherThread(true, {400, 680, 0, 80});
  std::vector<Rect> received;
  std::vector<std::thread::id> threads;
  // Creating the adaptor sends the request, so this must come before Join, and the provider must
  // already be installed.
  SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
  // Declared after the vectors its lambda refers to, so it is destroyed before them.
  engine::ScopedConnection subscription = adaptor->OnSafeAreaUpdate.Add([&](Rect r) {
    received.push_back(r);
    threads.push_back(std::this_thread::get_id());
  });

  // After Join the answer has been queued but not handled. The checks that follow pin this middle
  // state: one pending entry, no notch, and an adaptor that still gives the full screen.
  provider->Join();
  EXPECT_EQ(engine::MainThreadDispatcher::Pending(), 1u);
  EXPECT_FALSE(NotchScreenCallback::HasNotch()) << "the answer waits for the main thread";
  ExpectRect(NotchScreenCallback::Cutout(), {});
  ExpectRect(adaptor->SafeArea(), {0, 0, 1080, 2340});
  EXPECT_TRUE(received.empty());

  RunFrames(1);
  EXPECT_TRUE(NotchScreenCallback::HasNotch());
  // Edges 400 to 680 and 0 to 80 give a rectangle at x 400, 280 wide and 80 high.
  ExpectRect(NotchScreenCallback::Cutout(), {400, 0, 280, 80});
  ASSERT_EQ(received.size(), 1u);
  ExpectRect(received[0], {0, 0, 1080, 2260});
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  ExpectRect(adaptor->SafeArea(), {0, 0, 1080, 2260});
  ExpectRect(AnroidNotchScreen::SafeArea(), {0, 0, 1080, 2260});

  RunSeconds(1.0);
  EXPECT_EQ(received.size(), 1u) << "the answer is relayed once";
}

// The report carries insets together with hasCutout false. The flag decides: the insets are
// dropped, the cut-out stays empty and the engine's own rectangle is used unchanged.
TEST_F(SafeAreaTest, AnAnswerWithoutACutoutKeepsTheEnginesSafeAreaAndRaisesNothing) {
  engine::Screen::SetSafeArea({0, 60, 1080, 2220});
  engine::ThreadedCutoutProvider* provider = AnswerFromAnotherThread(false, {400, 680, 0, 80});
  int raised = 0;
  engine::ScopedConnection subscription = SafeAreaAdaptor::Instance()->OnSafeAreaUpdate.Add([&](Rect) { ++raised; });
  provider->Join();
  RunFrames(2);

  EXPECT_FALSE(NotchScreenCallback::HasNotch());
  ExpectRect(NotchScreenCallback::Cutout(), {});
  ExpectRect(AnroidNotchScreen::SafeArea(), {0, 60, 1080, 2220});
  EXPECT_EQ(raised, 0);
}

// The first Instance call sends the request as the adaptor is set up. Neither a further notch
// component nor a second Instance call may send another, even after a frame has run.
TEST_F(SafeAreaTest, TheReportIsAskedOnceByTheFirstNotchObject) {
  int requests = 0;
  engine::ScreenCutout::SetProvider(std::make_unique<CountingCutoutProvider>(&requests));
  SafeAreaAdaptor::Instance();
  EXPECT_EQ(requests, 1);
  engine::GameObject::Create("second notch")->AddComponent<AnroidNotchScreen>();
  SafeAreaAdaptor::Instance();
  RunFrames(1);
  EXPECT_EQ(requests, 1);
}

// The adaptor compares the screen size with the one it stored in width and height, and raises the
// event only when they differ. The steps add up to 1.0 + 0.5 + 1.2 = 2.7 s at the second resize,
// which is still noticed, and 3.9 s at the third, which is not.
TEST_F(SafeAreaTest, SizeChangesAreAnnouncedOncePerChangeForThreeSecondsOnly) {
  SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
  std::vector<Rect> received;
  engine::ScopedConnection subscription = adaptor->OnSafeAreaUpdate.Add([&](Rect r) { received.push_back(r); });
  EXPECT_EQ(adaptor->width, 1080);
  EXPECT_EQ(adaptor->height, 2340);
  // The check made on waking is already counted.
  EXPECT_EQ(adaptor->detectedCount, 1);

  RunSeconds(1.0);
  EXPECT_TRUE(received.empty()) << "the size it woke with is no change";
  engine::Screen::SetSize(2340, 1080);
  RunSeconds(0.5);
  ASSERT_EQ(received.size(), 1u);
  ExpectRect(received[0], {0, 0, 2340, 1080});
  EXPECT_EQ(adaptor->width, 2340);

  RunSeconds(1.2);  // 2.7 s after waking
  engine::Screen::SetSize(1080, 2340);
  RunSeconds(0.2);
  ASSERT_EQ(received.size(), 2u);
  ExpectRect(received[1], {0, 0, 1080, 2340});

  RunSeconds(1.0);
  // One check on waking plus thirty more within 3 s, which works out at one every 0.1 s.
  EXPECT_EQ(adaptor->detectedCount, 31);
  engine::Screen::SetSize(1440, 3200);
  RunSeconds(2.0);
  EXPECT_EQ(received.size(), 2u) << "no check runs after the first 3 s";
  EXPECT_EQ(adaptor->detectedCount, 31);
}

// Switching the object off must stop the checks well inside their 3 s window, so the count taken
// right after must still hold a second later.
TEST_F(SafeAreaTest, TheScreenChecksEndWithTheAdaptor) {
  SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
  RunSeconds(0.5);
  adaptor->gameObject()->SetActive(false);
  const int checks = adaptor->detectedCount;
  RunSeconds(1.0);
  EXPECT_EQ(adaptor->detectedCount, checks) << "the delayed check belongs to the adaptor";
}

// For the rectangle {20, 80, 1040, 2160} on 1080 x 2340, the right edge is at 1060 and the top at
// 2240, leaving bands of 20 left, 20 right, 80 bottom and 100 top. The offsets are these divided
// by the canvas scale, so the top becomes -100 / 1.109375, about -90.1. The log line keeps the
// undivided pixels.
TEST_F(SafeAreaTest, SafeAreaInsetsAllSidesInCanvasUnitsAndLogsTheBands) {
  // Match 0.5 on 1080 x 2340: a straight blend 0.5 x 1 + 0.5 x 1.21875, not the scaler's own.
  const float s = 1.109375f;
  auto* fit = MakePanel("panel", 0.5f)->AddComponent<SafeArea>();
  engine::Log::Capture capture;
  fit->ApplySafeArea({20, 80, 1040, 2160});

  ExpectVector(fit->Panel->offsetMin(), {20 / s, 80 / s});
  ExpectVector(fit->Panel->offsetMax(), {-20 / s, -100 / s});
  EXPECT_TRUE(capture.Contains(
      "offsetMin (20, 80) offsetMax (20, 100) safeArea (x:20.00, y:80.00, width:1040.00, height:2160.00)"));
}

TEST_F(SafeAreaTest, PanelsFitTheirFirstFrameAndFollowALateCutoutReport) {
  // The engine's area leaves 50 at the bottom while the cut-out leaves 80 at the top. The expected
  // offsets of 0 and -80 show that the report replaces the engine's area instead of being combined
  // with it.
  engine::Screen::SetSafeArea({0, 50, 1080, 2290});
  engine::ThreadedCutoutProvider* provider = AnswerFromAnotherThread(true, {400, 680, 0, 80});
  auto* fit = MakePanel("panel")->AddComponent<SafeArea>();
  auto* filling = MakePanel("filling")->AddComponent<VelmoUtils::UIFilling>();
  filling->fillingType = VelmoUtils::UIFilling::FillingType::Bottom;
  provider->Join();
  EXPECT_EQ(fit->Panel->offsetMin(), (Vector2{0, 0})) << "nothing is applied before the first frame";

  // The first frame's dispatch brings the report before the panels start.
  RunFrames(1);
  ExpectVector(fit->Panel->offsetMin(), {0, 0});
  ExpectVector(fit->Panel->offsetMax(), {0, -80});
  ExpectVector(filling->panel->offsetMax(), {0, 0});

  // A resize within the first seconds reaches the panels through the adaptor.
  engine::Screen::SetSize(1080, 1920);
  RunSeconds(0.2);
  // The top band is worked out again for the new height: 1920 - 80 = 1840, with the same 80 taken
  // off.
  ExpectVector(fit->Panel->offsetMax(), {0, -80});
  EXPECT_FLOAT_EQ(fit->Panel->rect().height, 1840.0f);
}

// The engine's area ends at 50 + 2250 = 2300, so the bands are 50 at the bottom and 40 at the top.
// SafeArea pulls its edges inwards by them. UIFilling pushes outwards and crosswise: Bottom raises
// the top edge by 50, and Top lowers the bottom edge by 40.
TEST_F(SafeAreaTest, WithoutAReportThePanelsStartFromTheEnginesSafeArea) {
  engine::Screen::SetSafeArea({0, 50, 1080, 2250});
  auto* fit = MakePanel("panel")->AddComponent<SafeArea>();
  auto* filling = MakePanel("filling")->AddComponent<VelmoUtils::UIFilling>();
  filling->fillingType = VelmoUtils::UIFilling::FillingType::Bottom | VelmoUtils::UIFilling::FillingType::Top;
  RunFrames(1);
  ExpectVector(fit->Panel->offsetMin(), {0, 50});
  ExpectVector(fit->Panel->offsetMax(), {0, -40});
  ExpectVector(filling->panel->offsetMin(), {0, -40});
  ExpectVector(filling->panel->offsetMax(), {0, 50});
}

// Protection limits the given rectangle to the engine's area. The bottom rises from 0 to 100,
// while the top stays at 2260 because that is already below the engine's 2300, so the top band is
// 80 in both passes.
TEST_F(SafeAreaTest, TheProtectedBottomKeepsEveryPanelInsideTheEnginesSafeArea) {
  engine::Screen::SetSafeArea({0, 100, 1080, 2200});  // top edge 2300
  const Rect wide{0, 0, 1080, 2260};                  // what a top notch leaves
  auto* fit = MakePanel("panel")->AddComponent<SafeArea>();
  auto* custom = MakePanel("custom")->AddComponent<VelmoUtils::CustomSafeArea>();
  custom->adaptType = VelmoUtils::CustomSafeArea::AdaptType::Top | VelmoUtils::CustomSafeArea::AdaptType::Bottom;
  auto* filling = MakePanel("filling")->AddComponent<VelmoUtils::UIFilling>();
  filling->fillingType = VelmoUtils::UIFilling::FillingType::Bottom;

  for (bool protectedBottom : {false, true}) {
    SCOPED_TRACE(protectedBottom ? "protected" : "not protected");
    fit->ProtectedBottom = protectedBottom;
    custom->protectedBottom = protectedBottom;
    filling->protectedBottom = protectedBottom;
    fit->ApplySafeArea(wide);
    custom->ApplySafeArea(wide);
    filling->ApplySafeArea(wide);
    const float bottom = protectedBottom ? 100.0f : 0.0f;
    ExpectVector(fit->Panel->offsetMin(), {0, bottom});
    ExpectVector(fit->Panel->offsetMax(), {0, -80});
    ExpectVector(custom->panel->offsetMin(), {0, bottom});
    ExpectVector(custom->panel->offsetMax(), {0, -80});
    ExpectVector(filling->panel->offsetMax(), {0, bottom});
  }
}

// Chosen sides are set from the band alone and the others go back to the offsets stored on waking.
// With Left and Right the left offset is 40 / 1.21875, about 32.8, with the original 5 replaced,
// not added to.
TEST_F(SafeAreaTest, CustomSafeAreaMovesOnlyTheChosenSidesAndKeepsTheRestAsItWoke) {
  using Adapt = VelmoUtils::CustomSafeArea::AdaptType;
  engine::GameObject* object = MakePanel("custom", 1.0f);  // canvas scale 2340 / 1920
  const float s = 1.21875f;
  // These offsets must be set before the component is added, since it records them as it wakes.
  object->rectTransform()->SetOffsetMin({5, 30});
  object->rectTransform()->SetOffsetMax({-5, -40});
  auto* custom = object->AddComponent<VelmoUtils::CustomSafeArea>();
  EXPECT_EQ(custom->adaptType, Adapt::Left | Adapt::Right);
  ExpectVector(custom->originOffsetMin, {5, 30});
  ExpectVector(custom->originOffsetMax, {-5, -40});

  const Rect r{40, 80, 1000, 2160};  // right band 40, top band 100
  // A second application must give the same result, which shows that offsets are computed from the
  // stored originals and do not build up.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first application" : "applied again");
    custom->ApplySafeArea(r);
    ExpectVector(custom->panel->offsetMin(), {40 / s, 30});
    ExpectVector(custom->panel->offsetMax(), {-40 / s, -40});
  }

  // Changing the sides also undoes the earlier ones: left and right return to 5 and -5 while top
  // and bottom take their bands.
  custom->adaptType = Adapt::Top | Adapt::Bottom;
  custom->ApplySafeArea(r);
  ExpectVector(custom->panel->offsetMin(), {5, 80 / s});
  ExpectVector(custom->panel->offsetMax(), {-5, -100 / s});
}

// Unlike CustomSafeArea, the bands are added to the waking offsets and not divided by the canvas
// scale. Top gives 20 - 100 = -80 for the lower edge, and Bottom gives -30 + 80 = 50 for the upper
// one.
TEST_F(SafeAreaTest, UIFillingStretchesByTheBandsInScreenPixelsFromItsWakingOffsets) {
  using Fill = VelmoUtils::UIFilling::FillingType;
  engine::GameObject* object = MakePanel("filling", 1.0f);  // the canvas scale must not matter
  object->rectTransform()->SetOffsetMin({10, 20});
  object->rectTransform()->SetOffsetMax({-10, -30});
  auto* filling = object->AddComponent<VelmoUtils::UIFilling>();
  const Rect r{0, 80, 1080, 2160};  // top band 100

  // No side is chosen by default, so applying a rectangle leaves the offsets alone.
  filling->ApplySafeArea(r);
  ExpectVector(filling->panel->offsetMin(), {10, 20});
  ExpectVector(filling->panel->offsetMax(), {-10, -30});

  filling->fillingType = Fill::Top | Fill::Bottom;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first application" : "applied again");
    filling->ApplySafeArea(r);
    ExpectVector(filling->panel->offsetMin(), {10, 20 - 100});
    ExpectVector(filling->panel->offsetMax(), {-10, -30 + 80});
  }
}

// Objects made with Create have no RectTransform. Each panel component then destroys its whole
// object while being added, so the refs already report it before a frame runs.
TEST_F(SafeAreaTest, APanelWithoutARectTransformRemovesItsObject) {
  // Keeps the expected error off the console, while the capture still counts it.
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  engine::Ref<engine::GameObject> fit = engine::GameObject::Create("plain");
  fit->AddComponent<SafeArea>();
  engine::Ref<engine::GameObject> custom = engine::GameObject::Create("plain custom");
  custom->AddComponent<VelmoUtils::CustomSafeArea>();
  engine::Ref<engine::GameObject> filling = engine::GameObject::Create("plain filling");
  filling->AddComponent<VelmoUtils::UIFilling>();

  EXPECT_TRUE(fit.IsDestroyed());
  EXPECT_TRUE(custom.IsDestroyed());
  EXPECT_TRUE(filling.IsDestroyed());
  // Only SafeArea logs an error; the other two remove their objects silently.
  EXPECT_EQ(capture.Count(engine::Log::Level::Error), 1);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "Cannot apply safe area - no RectTransform found on plain"), 1);
  // Panels subscribe during their first frame, so one has to pass before an empty event proves
  // that none of these did.
  RunFrames(1);
  EXPECT_TRUE(SafeAreaAdaptor::Instance()->OnSafeAreaUpdate.empty());
}

TEST_F(SafeAreaTest, ADestroyedPanelIsNeverCalledAgain) {
  auto* fit = MakePanel("panel")->AddComponent<SafeArea>();
  auto* custom = MakePanel("custom")->AddComponent<VelmoUtils::CustomSafeArea>();
  auto* filling = MakePanel("filling")->AddComponent<VelmoUtils::UIFilling>();
  filling->fillingType = VelmoUtils::UIFilling::FillingType::Bottom;
  RunFrames(1);
  SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
  ASSERT_EQ(adaptor->OnSafeAreaUpdate.Count(), 3u);

  // The components go, their panels stay.
  const Rect inset{100, 100, 880, 2140};
  engine::Ref<engine::RectTransform> panel = fit->Panel;
  engine::Ref<engine::RectTransform> customPanel = custom->panel;
  engine::Ref<engine::RectTransform> fillingPanel = filling->panel;
  // Destroys the components only, so their RectTransforms remain to be inspected through the refs
  // taken above.
  engine::Object::Destroy(fit);
  engine::Object::Destroy(custom);
  engine::Object::Destroy(filling);
  // Marked but not yet freed: still subscribed, and still not called.
  adaptor->OnSafeAreaUpdate.Raise(inset);
  RunFrames(1);
  EXPECT_TRUE(adaptor->OnSafeAreaUpdate.empty());
  adaptor->OnSafeAreaUpdate.Raise(inset);

  EXPECT_EQ(panel->offsetMin(), (Vector2{0, 0}));
  EXPECT_EQ(customPanel->offsetMin(), (Vector2{0, 0}));
  EXPECT_EQ(fillingPanel->offsetMax(), (Vector2{0, 0}));
}

} // namespace
} // namespace framework_test
