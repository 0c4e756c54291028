/*
 * Checks the two fly-ins that send icons to a counter and report each arrival:
 * UIFlyCoins::FlyCoins and UIUtils::FlyDiamond. A call spawns its icons at once, coins under the
 * target and diamonds under the target's parent. Each icon then runs through its stages, is
 * destroyed on landing and passes on its share; the completion callback follows once all have
 * arrived. Tests take handles to the icons right after the call, step the engine and look at
 * positions, scales and what a Report has gathered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/fly/ui_fly_coins.hpp"
#include "framework/fly/ui_utils.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using VelmoUtils::UIFlyCoins;

constexpr double kFrame = 1.0 / 60.0;

const engine::Prefab kCoin = engine::Prefab::UI("coin", [](GameObject& root) { root.AddComponent<engine::Image>(); });

// What the callbacks of one fly-in reported, in order: shares, then "complete".
struct Report {
  std::vector<std::string> events;
  std::vector<int> steps;
  int completions = 0;

  // The two callbacks of a fly-in, noting what they hear here.
  std::function<void(int)> OnStep() {
    // Holds this, so the Report must stay in place and alive until the fly-in is over.
    return [this](int share) {
      steps.push_back(share);
      events.push_back("step " + std::to_string(share));
    };
  }
  std::function<void()> OnComplete() {
    return [this] {
      ++completions;
      events.emplace_back("complete");
    };
  }
};

// A canvas with a coin counter in a top bar: the fly target and its parent.
class FlyInTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random scatter of the icons the same in each run.
    engine::Random::InitState(7);
    GameObject* canvas = GameObject::CreateUI("canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* bar = GameObject::CreateUI("top bar", canvas->transform());
    bar->transform()->SetPosition({0.0f, 800.0f, 0.0f});
    GameObject* counter = GameObject::CreateUI("coin counter", bar->transform());
    counter->transform()->SetPosition({-300.0f, 820.0f, 0.0f});
    canvasRoot = canvas->rectTransform();
    topBar = bar->rectTransform();
    target = counter->rectTransform();
  }

  void Fly(int icons, int coins, Report& report, Transform* sample = nullptr) {
    UIFlyCoins::FlyCoins(
        kCoin, target.Get(), icons, coins, sample, report.OnStep(), report.OnComplete());
  }

  // To be called right after Fly: it reads the target's children of the moment, and landed icons
  // are no longer among them. The Refs can still be asked later whether an icon is alive.
  std::vector<Ref<Transform>> Icons() const {
    std::vector<Ref<Transform>> icons;
    for (Transform* child : target->children()) icons.emplace_back(child);
    return icons;
  }

  static int Alive(const std::vector<Ref<Transform>>& icons) {
    return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](const auto& icon) { return icon.IsAlive(); }));
  }

  // Refs rather than pointers, since a test destroys the bar and the counter with it.
  Ref<RectTransform> canvasRoot;
  Ref<RectTransform> topBar;
  Ref<RectTransform> target;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(FlyInTest, EachArrivalReportsItsShareAndTheLastTheRemainderThenCompletes) {
  struct Case {
    int icons;
    int coins;
    std::vector<int> steps;
  };
  // A share is coins / icons rounded down, and the last arrival takes what is left: 12 over 5
  // gives four times 2, then 12 - 8 = 4. Shares of 0 are reported too, as with 3 coins on 5 icons.
  const std::vector<Case> cases = {
      {5, 12, {2, 2, 2, 2, 4}},
      {5, 3, {0, 0, 0, 0, 3}},
      {1, 7, {7}},
      {3, 9, {3, 3, 3}},
      {4, 0, {0, 0, 0, 0}},
      {10, 100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.icons) + " icons, " + std::to_string(c.coins) + " coins");
    Report report;
    Fly(c.icons, c.coins, report);
    std::vector<Ref<Transform>> icons = Icons();
    ASSERT_EQ(static_cast<int>(icons.size()), c.icons);
    // Each report comes after its own icon is gone, so the live icons count down with them.
    std::vector<int> aliveAtStep;
    // The clock runs on across the cases; the limit of 60 s is there to stop the loop if a
    // completion never comes.
    while (report.completions == 0 && engine::Time::time() < 60.0) {
      std::size_t before = report.steps.size();
      RunFrames(1);
      for (std::size_t i = before; i < report.steps.size(); ++i) aliveAtStep.push_back(Alive(icons));
    }
    EXPECT_EQ(report.steps, c.steps);
    ASSERT_FALSE(report.events.empty());
    EXPECT_EQ(report.events.back(), "complete");
    EXPECT_EQ(report.completions, 1);
    EXPECT_EQ(Alive(icons), 0);
    // After report i at least i + 1 icons are gone. The count is taken at the end of the frame,
    // when another icon may have landed as well, hence at most and not equal.
    for (std::size_t i = 0; i < aliveAtStep.size(); ++i) EXPECT_LE(aliveAtStep[i], c.icons - 1 - static_cast<int>(i));
    RunSeconds(1.0);
    EXPECT_EQ(report.completions, 1) << "completion runs once";
  }
}

TEST_F(FlyInTest, NoIconsMeansNoIconAndNoCallbackAtAll) {
  for (int icons : {0, -3}) {
    SCOPED_TRACE(icons);
    Report report;
    // The 50 coins are not reported in any way, so a caller has to credit them itself.
    // CoinFlights::Fly differs and credits them at once.
    Fly(icons, 50, report);
    RunSeconds(3.0);
    EXPECT_TRUE(report.events.empty());
    EXPECT_EQ(target->childCount(), 0u);
    EXPECT_EQ(topBar->childCount(), 1u) << "only the counter: nothing was spawned beside it";
  }
}

TEST_F(FlyInTest, IconsStartAtTheSampleOrTheWorldOriginUnderTheTargetAtScaleZero) {
  GameObject* chest = GameObject::CreateUI("chest", canvasRoot.Get());
  chest->transform()->SetPosition({120.0f, -340.0f, 0.0f});
  chest->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));

  struct Case {
    Transform* sample;
    Vector3 position;
    float zDegrees;
  };
  // Positions are read before any frame runs, so they are the spawn values. The sample gives world
  // position and rotation; without one the icon starts at the origin, unrotated.
  for (const Case& c : {Case{chest->transform(), {120.0f, -340.0f, 0.0f}, 30.0f}, Case{nullptr, {}, 0.0f}}) {
    SCOPED_TRACE(c.sample != nullptr ? "with a sample" : "without a sample");
    Report report;
    Fly(3, 30, report, c.sample);
    std::vector<Ref<Transform>> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (const auto& icon : icons) {
      EXPECT_EQ(icon->gameObject()->name(), "coin");
      EXPECT_NE(icon->gameObject()->rectTransform(), nullptr);
      ExpectNear(icon->position(), c.position);
      EXPECT_NEAR(icon->eulerAngles().z, c.zDegrees, 1e-2f);
      ExpectNear(icon->localScale(), Vector3::zero());
    }
    // Lets these icons land, so the next case finds only its own under the target.
    RunSeconds(3.0);
    EXPECT_EQ(report.completions, 1);
  }
}

TEST_F(FlyInTest, FlightTimingsOnTheSteppedClock) {
  Report report;
  Fly(5, 12, report);
  std::vector<Ref<Transform>> icons = Icons();
  ASSERT_EQ(icons.size(), 5u);
  std::vector<double> started(5, -1.0);
  std::vector<double> landed(5, -1.0);
  while (engine::Time::time() < 3.0) {
    RunFrames(1);
    double now = engine::Time::time();
    for (std::size_t i = 0; i < icons.size(); ++i) {
      Transform* icon = icons[i].Get();
      // Scale zero means the icon has not begun, so the first frame with a positive scale counts
      // as its start; a dead handle counts as the landing.
      if (icon != nullptr && started[i] < 0.0 && icon->localScale().x > 0.0f) started[i] = now;
      if (icon == nullptr && landed[i] < 0.0) landed[i] = now;
    }
  }
  // The first icon pops in the first frame after the call, each next one 0.075 s later.
  EXPECT_NEAR(started[0], kFrame, 1e-6);
  // 0.075 s is 4.5 frames, so the gap seen is 4 or 5 frames, 0.067 or 0.083 s.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(started[i] - started[i - 1], 0.075, kFrame + 1e-6);
  EXPECT_NEAR(started[4] - started[0], 0.3, kFrame + 1e-6);
  // 0.4 s arc, 0.2 s pause, 0.9 s flight; a pop that begins on a frame's edge shows a frame
  // later, and each chained stage may begin one frame late.
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(landed[i] - started[i], 1.5 - kFrame - 1e-6);
    EXPECT_LE(landed[i] - started[i], 1.5 + 3 * kFrame);
  }
  EXPECT_TRUE(std::is_sorted(landed.begin(), landed.end()));
  EXPECT_EQ(report.completions, 1);
}

TEST_F(FlyInTest, TheArcRisesThenEndsBelowAndBesideTheStartAndThePauseKeepsTheIconStill) {
  Report report;
  Fly(1, 5, report);
  Ref<Transform> icon = Icons().front();
  Vector3 start = icon->localPosition();
  float highest = -1e9f;
  RunFrames(1);  // the pop begins; the arc is set up from here
  // Runs to the end of the 0.4 s arc and two frames beyond, for stages that begin a frame late,
  // and keeps the highest point on the way.
  while (engine::Time::time() < 0.4 + 2 * kFrame) {
    RunFrames(1);
    highest = std::max(highest, icon->localPosition().y - start.y);
  }
  // Between the arc and the flight: full size, at rest at the arc's end.
  RunSeconds(0.1);
  Vector3 offset = icon->localPosition() - start;
  EXPECT_GE(offset.x, -100.0f);
  EXPECT_LE(offset.x, 100.0f);
  EXPECT_GE(offset.y, -85.0f);
  EXPECT_LE(offset.y, -17.0f);
  EXPECT_GT(highest, 0.0f) << "the arc first rises above the start";
  EXPECT_LE(highest, 1.5f * 85.0f);
  ExpectNear(icon->localScale(), Vector3::one());
  Vector3 resting = icon->position();
  // The clock stands near 0.54 s here, and three more frames stay within the pause, which ends
  // after 0.6 s.
  RunFrames(3);
  ExpectNear(icon->position(), resting);
  ExpectNear(icon->localScale(), Vector3::one());

  // Half-way through the flight it is on its way in and already shrinking.
  RunSeconds(0.2 + 0.45);
  ASSERT_TRUE(icon.IsAlive());
  EXPECT_LT(icon->localScale().x, 1.0f);
  EXPECT_GT(icon->localScale().x, UIFlyCoins::kFlyEndScale);
  float toTarget = Vector3::Distance(icon->position(), target->position());
  EXPECT_LT(toTarget, Vector3::Distance(resting, target->position()));
  RunSeconds(0.6);
  EXPECT_FALSE(icon.IsAlive());
  EXPECT_EQ(report.steps, std::vector<int>{5});
}

TEST_F(FlyInTest, TheTargetIsReadWhenTheFlightBeginsNotWhenTheCallIsMade) {
  Report report;
  Fly(1, 1, report);
  Ref<Transform> icon = Icons().front();
  // Still within the 0.4 s arc, so the flight has not yet read its destination.
  RunSeconds(0.3);
  // The counter slides away during the arc; the icon follows it there.
  target->SetPosition({400.0f, 300.0f, 0.0f});
  Vector3 lastSeen;
  while (icon.IsAlive() && engine::Time::time() < 3.0) {
    // Stored before each frame, because after the landing frame there is no icon left to ask.
    lastSeen = icon->position();
    RunFrames(1);
  }
  const Vector3 moved{400.0f, 300.0f, 0.0f};
  const Vector3 old{-300.0f, 820.0f, 0.0f};
  EXPECT_LT(Vector3::Distance(lastSeen, moved), 0.1f * Vector3::Distance(lastSeen, old));
  EXPECT_EQ(report.completions, 1);
}

TEST_F(FlyInTest, CallsRunningTogetherKeepTheirOwnCounts) {
  Report first;
  Report second;
  Fly(2, 5, first);
  // Both sets of icons hang under the same target, so the counts must be kept per call: 5 over 2
  // gives 2 and 3, 7 over 3 gives 2, 2 and 3.
  Fly(3, 7, second);
  RunSeconds(3.0);
  EXPECT_EQ(first.steps, (std::vector<int>{2, 3}));
  EXPECT_EQ(second.steps, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(first.completions, 1);
  EXPECT_EQ(second.completions, 1);
}

TEST_F(FlyInTest, DestroyingTheCounterMidFlightEndsTheFlyInSilently) {
  Report report;
  Fly(5, 12, report);
  std::vector<Ref<Transform>> icons = Icons();
  // Earlier than the first landing at about 1.5 s, so destroying the bar takes every icon down
  // with the counter. Neither shares nor completion are reported, and the caller hears nothing of
  // the 12 coins.
  RunSeconds(0.7);
  engine::Object::Destroy(topBar->gameObject());
  RunSeconds(3.0);
  EXPECT_TRUE(report.events.empty());
  EXPECT_EQ(Alive(icons), 0);
}

TEST_F(FlyInTest, AnIconDestroyedOnTheWayNeverReportsSoNoCompletionFollows) {
  Report report;
  Fly(3, 9, report);
  std::vector<Ref<Transform>> icons = Icons();
  RunSeconds(0.5);
  // Completion needs as many arrivals as there were icons. The last icon still lands, but as
  // arrival two of three, so its 3 is reported and nothing follows.
  engine::Object::Destroy(icons[1]->gameObject());
  RunSeconds(3.0);
  EXPECT_EQ(report.steps, (std::vector<int>{3, 3}));
  EXPECT_EQ(report.completions, 0);
}

// The diamond fly-in.
class FlyDiamondTest : public FlyInTest {
 protected:
  void FlyDiamonds(const engine::Prefab& prefab, int icons, int diamonds, Report& report) {
    QORV::UIUtils::FlyDiamond(
        prefab, target.Get(), icons, diamonds, report.OnStep(), report.OnComplete());
  }

  // The diamonds sit beside the counter, under its parent.
  std::vector<Ref<RectTransform>> Diamonds() const {
    std::vector<Ref<RectTransform>> found;
    for (Transform* child : topBar->children()) {
      if (child->gameObject()->name() == "diamond") found.emplace_back(child->gameObject()->rectTransform());
    }
    return found;
  }

  const engine::Prefab diamond = engine::Prefab::UI("diamond", [](GameObject& root) {
    GameObject* art = GameObject::CreateUI("art", root.transform());
    // The image is on a child and opaque, so the alpha of 0 seen after the spawn shows that the
    // fade reaches below the root.
    art->AddComponent<engine::Image>()->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
  });
};

TEST_F(FlyDiamondTest, ArrivalsReportSharesThenTheRemainderThenComplete) {
  Report report;
  FlyDiamonds(diamond, 4, 10, report);
  std::vector<Ref<RectTransform>> icons = Diamonds();
  ASSERT_EQ(icons.size(), 4u);
  RunSeconds(4.0);
  EXPECT_EQ(report.steps, (std::vector<int>{2, 2, 2, 4}));
  EXPECT_EQ(report.events.back(), "complete");
  EXPECT_EQ(report.completions, 1);
  for (const auto& icon : icons) EXPECT_FALSE(icon.IsAlive());
}

TEST_F(FlyDiamondTest, DiamondsScatterAroundTheCanvasCentreWithTheTargetsAnchorsAndFadeSpinAndLand) {
  target->SetAnchorMin({0.0f, 1.0f});
  target->SetAnchorMax({0.2f, 1.0f});
  target->SetAnchoredPosition({60.0f, -90.0f});
  Report report;
  FlyDiamonds(diamond, 3, 3, report);
  std::vector<Ref<RectTransform>> icons = Diamonds();
  ASSERT_EQ(icons.size(), 3u);
  // Diamonds and canvas differ in parent and anchors, so both are compared as points in canvas
  // space.
  Vector2 centre = engine::UILayout::LocalToCanvasPoint(canvasRoot.Get(), Vector2::zero());
  std::vector<float> startAngle;
  for (const auto& icon : icons) {
    EXPECT_EQ(icon->anchorMin(), target->anchorMin());
    EXPECT_EQ(icon->anchorMax(), target->anchorMax());
    Vector2 place = engine::UILayout::LocalToCanvasPoint(icon.Get(), Vector2::zero());
    EXPECT_LE(std::abs(place.x - centre.x), 200.0f + 1e-2f);
    EXPECT_LE(std::abs(place.y - centre.y), 50.0f + 1e-2f);
    EXPECT_EQ(icon->gameObject()->GetComponentInChildren<engine::Image>()->color().a, 0.0f);
    startAngle.push_back(icon->localEulerAngles().z);
    EXPECT_GE(startAngle.back(), 0.0f);
    EXPECT_LE(startAngle.back(), 360.0f);
  }
  // Comes to about 1.13 s, when the last diamond to start has faded in as well.
  RunSeconds(0.5 + 2 * 0.05 + 0.5 + 2 * kFrame);
  for (const auto& icon : icons) {
    EXPECT_FLOAT_EQ(icon->gameObject()->GetComponentInChildren<engine::Image>()->color().a, 1.0f);
  }
  // RunSeconds takes a duration; subtracting the clock turns 2.05 into a point in time, so that
  // rounding to frames does not add up.
  RunSeconds(2.05 - engine::Time::time());
  for (std::size_t i = 0; i < icons.size(); ++i) {
    ASSERT_TRUE(icons[i].IsAlive());
    // The angle is not wrapped at 360: a start of 300 must read 480.
    EXPECT_NEAR(icons[i]->localEulerAngles().z, startAngle[i] + 180.0f, 1e-2f);
  }
  // Three half-second bobs, then 0.7 s to the target's anchored position.
  // The first two bob together, the third 0.05 s later.
  RunSeconds(2.15 - engine::Time::time());
  ASSERT_TRUE(icons[0].IsAlive());
  // Three bobs of 0.5 s and 0.7 s of flight make 2.2 s, so the first two are home by 2.24 s and
  // the third, 0.05 s behind, is not.
  RunSeconds(2.24 - engine::Time::time());
  EXPECT_FALSE(icons[0].IsAlive());
  EXPECT_FALSE(icons[1].IsAlive());
  EXPECT_TRUE(icons[2].IsAlive());
  EXPECT_EQ(report.steps, (std::vector<int>{1, 1}));
  EXPECT_EQ(report.completions, 0);
  RunSeconds(0.1);
  EXPECT_EQ(report.steps, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(report.completions, 1);
}

TEST_F(FlyDiamondTest, ATemplateThatIsNoCanvasElementReportsAnErrorAndCompletesAtOnce) {
  engine::Log::Capture capture;
  engine::Log::SetStderrEnabled(false);
  // Built without Prefab::UI, so its instances have no RectTransform.
  const engine::Prefab plain("diamond", [](GameObject&) {});
  Report report;
  FlyDiamonds(plain, 4, 10, report);
  // One error for the call, not one per icon, and no share: the 10 diamonds are not passed to
  // OnStep, though the completion runs.
  EXPECT_EQ(report.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(capture.Count(engine::Log::Level::Error,
                          "instance of diamond should be a canvas object typeof(RectTransform)"),
            1);
  EXPECT_TRUE(Diamonds().empty());
  RunSeconds(3.0);
  EXPECT_EQ(report.events, std::vector<std::string>{"complete"});
  engine::Log::SetStderrEnabled(true);
}

} // namespace
} // namespace framework_test
