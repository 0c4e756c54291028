/*
 * Checks the helpers that make a tween for one property of an object: position, anchored position,
 * size, scale, rotation, colour, alpha, punches and plain values. The usual pattern is to create
 * an object, start a shortcut with linear easing, step 30 frames to the middle of a one-second
 * tween, and step 30 more to its end. Middles are compared with a tolerance, while many of the
 * ends are compared exactly, because a finished tween must leave the value asked for and not a
 * rounded one. Two small components stand in for real graphics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Stand-ins for the render and UI pieces the colour and alpha shortcuts serve.
class FakeSprite final : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  // The colour test relies on the default being opaque white: halfway to (0,0,1,0.5) it expects
  // (0.5,0.5,1,0.75).
  Color color_;
};

class FakeGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

 private:
  // Starts fully opaque, so a fade to 0.2 passes 0.6 halfway.
  float alpha_ = 1.0f;
};

static_assert(tween::ColorGraphic<FakeSprite> && !tween::AlphaGraphic<FakeSprite>);
static_assert(tween::AlphaGraphic<FakeGroup> && !tween::ColorGraphic<FakeGroup>);
static_assert(!tween::ColorGraphic<Transform>);

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

void ExpectNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << actual;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << actual;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << actual;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << actual;
}

// Signed change of a z angle between two readings, taking the short way round.
float TurnBetween(float from, float to) {
  // The remainder keeps its sign and lies within a turn either way; the two lines below bring it
  // into half a turn. From 350 to 10 gives -340, then +20. Readings must be less than half a turn
  // apart, or the direction is lost.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

using TweenShortcutsTest = EngineTest;

// Runs one table of shortcuts through the same steps. A row makes its tween, reads the property
// back as a Vector3 so that 2D values fit too, and gives the values expected at half time and at
// the end.
TEST_F(TweenShortcutsTest, EachShortcutGoesFromTheCurrentValueToItsEnd) {
  struct Case {
    const char* name;
    std::function<Tween*(RectTransform*)> make;
    std::function<Vector3(const RectTransform*)> read;
    Vector3 middle;
    Vector3 end;
  };
  auto position = [](const RectTransform* r) { return r->position(); };
  auto anchored = [](const RectTransform* r) { return Vector3(r->anchoredPosition()); };
  auto scale = [](const RectTransform* r) { return r->localScale(); };
  // Under linear easing the middle is the average of start and end. The size row starts from a new
  // rect's 100 by 100, so halfway to 200 by 50 it is 150 by 75.
  const std::vector<Case> cases = {
      {"move", [](RectTransform* r) { return tween::DOMove(r, {4, 2, 0}, 1); }, position, {2, 1, 0}, {4, 2, 0}},
      {"move by",
       [](RectTransform* r) {
         // A relative target is added to the start: (1,1) plus (4,2) ends at (5,3) and passes
         // (3,2) halfway.
         r->SetPosition({1, 1, 0});
         return tween::DOMove(r, {4, 2, 0}, 1)->SetRelative();
       },
       position, {3, 2, 0}, {5, 3, 0}},
      {"local move", [](RectTransform* r) { return tween::DOLocalMove(r, {0, 0, 6}, 1); },
       [](const RectTransform* r) { return r->localPosition(); }, {0, 0, 3}, {0, 0, 6}},
      {"anchored", [](RectTransform* r) { return tween::DOAnchorPos(r, {20, 40}, 1); }, anchored, {10, 20, 0},
       {20, 40, 0}},
      {"anchored x",
       [](RectTransform* r) {
         // The 7 on the other axis must survive, which shows that the one-axis shortcut leaves y
         // alone.
         r->SetAnchoredPosition({0, 7});
         return tween::DOAnchorPosX(r, 30, 1);
       },
       anchored, {15, 7, 0}, {30, 7, 0}},
      {"anchored y",
       [](RectTransform* r) {
         r->SetAnchoredPosition({7, 0});
         return tween::DOAnchorPosY(r, 30, 1);
       },
       anchored, {7, 15, 0}, {7, 30, 0}},
      {"size", [](RectTransform* r) { return tween::DOSizeDelta(r, {200, 50}, 1); },
       [](const RectTransform* r) { return Vector3(r->sizeDelta()); }, {150, 75, 0}, {200, 50, 0}},
      {"uniform scale", [](RectTransform* r) { return tween::DOScale(r, 3.0f, 1); }, scale, {2, 2, 2}, {3, 3, 3}},
      {"scale per axis", [](RectTransform* r) { return tween::DOScale(r, Vector3{2, 1, 4}, 1); }, scale,
       {1.5f, 1, 2.5f}, {2, 1, 4}},
      {"local z rotation past a turn", [](RectTransform* r) { return tween::DOLocalRotateZ(r, 720, 1); },
       [](const RectTransform* r) { return r->localEulerAngles(); }, {0, 0, 360}, {0, 0, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rect for each row keeps the start values independent of the rows before it.
    RectTransform* rect = GameObject::CreateUI(c.name)->rectTransform();
    Tween* tween = c.make(rect)->SetEase(Ease::Linear);
    RunFrames(30);
    ExpectNear(c.read(rect), c.middle);
    RunFrames(30);
    EXPECT_EQ(c.read(rect), c.end);
    EXPECT_TRUE(tween->IsComplete());
  }
}

TEST_F(TweenShortcutsTest, WorldZRotationTurnsThroughEveryDegree) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetLocalEulerAngles({0, 0, 30});
  Transform* child = GameObject::Create("child", parent)->transform();
  ASSERT_NEAR(child->eulerAngles().z, 30.0f, 1e-3f);

  // Two full turns in 60 frames are 12 degrees a frame, well below the half turn that TurnBetween
  // can tell apart.
  tween::DORotateZ(child, 720, 1.0f)->SetRelative()->SetEase(Ease::Linear);
  float turned = 0.0f;
  float previous = child->eulerAngles().z;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    float now = child->eulerAngles().z;
    turned += TurnBetween(previous, now);
    previous = now;
  }
  // Start and end look the same after two turns, so the sum of the small steps is what proves that
  // the child really turned and did not take the shortest way.
  EXPECT_NEAR(turned, 720.0f, 0.05f);
  EXPECT_NEAR(TurnBetween(30.0f, child->eulerAngles().z), 0.0f, 1e-2f);
  EXPECT_NEAR(TurnBetween(0.0f, child->localEulerAngles().z), 0.0f, 1e-2f);
}

TEST_F(TweenShortcutsTest, ColorAndAlphaOfAnyGraphic) {
  GameObject* object = GameObject::Create("graphic");
  auto* sprite = object->AddComponent<FakeSprite>();
  auto* other = GameObject::Create("other")->AddComponent<FakeSprite>();
  auto* group = object->AddComponent<FakeGroup>();
  sprite->SetColor({1.0f, 0.5f, 0.25f, 1.0f});

  tween::DOColor(other, {0, 0, 1, 0.5f}, 1.0f)->SetEase(Ease::Linear);
  // Fading a colour graphic changes alpha alone: red, green and blue keep 1, 0.5 and 0.25 to the
  // end. The group on the same object fades independently.
  tween::DOFade(sprite, 0.0f, 1.0f)->SetEase(Ease::Linear);
  tween::DOFade(group, 0.2f, 1.0f)->SetEase(Ease::Linear);
  RunFrames(30);
  ExpectNear(other->color(), {0.5f, 0.5f, 1.0f, 0.75f});
  ExpectNear(sprite->color(), {1.0f, 0.5f, 0.25f, 0.5f});
  EXPECT_NEAR(group->alpha(), 0.6f, 1e-4f);
  RunFrames(30);
  EXPECT_EQ(other->color(), (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(sprite->color(), (Color{1.0f, 0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(group->alpha(), 0.2f);
}

TEST_F(TweenShortcutsTest, CrossFadeIgnoresTheTimeScaleAndReplacesTheRunningOne) {
  auto* sprite = GameObject::Create("graphic")->AddComponent<FakeSprite>();
  std::vector<std::string> firstCalls;
  // With scaled time standing still, any progress below must come from unscaled time.
  Time::SetTimeScale(0.0f);
  tween::DOCrossFadeAlpha(sprite, 0.0f, 2.0f)
      ->OnComplete([&] { firstCalls.push_back("complete"); })
      ->OnKill([&] { firstCalls.push_back("kill"); });
  // A quarter of the two-second fade has passed, taking alpha from 1 to 0.75.
  RunFrames(30);
  EXPECT_NEAR(sprite->color().a, 0.75f, 1e-4f);  // linear

  // Starting a second fade kills the first at once and without completing it; the second goes on
  // from 0.75.
  Tween* second = tween::DOCrossFadeAlpha(sprite, 1.0f, 0.5f);
  EXPECT_THAT(firstCalls, ElementsAre("kill"));
  RunFrames(30);
  EXPECT_TRUE(second->IsComplete());
  // Goes beyond the second fade's end: if the first one were still running, it would pull alpha
  // down again.
  RunFrames(30);
  EXPECT_EQ(sprite->color().a, 1.0f);
  EXPECT_THAT(firstCalls, ElementsAre("kill"));
}

TEST_F(TweenShortcutsTest, PunchKicksOutSwingsAndSettlesAtTheStart) {
  struct Case {
    float elasticity;
    bool swingsPastTheStart;
  };
  // With elasticity 1 the object swings to both sides of its start; with 0 it comes back without
  // crossing over.
  for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.elasticity);
    Transform* t = GameObject::Create("punched")->transform();
    t->SetLocalPosition({5, 0, 0});
    tween::DOPunchPosition(t, {1, 0, 0}, 1.0f, 10, c.elasticity)->SetEase(Ease::Linear);
    std::vector<float> offsets;
    for (int i = 0; i < 60; ++i) {
      RunFrames(1);
      // Offsets are taken from the start at 5, so their sign tells the side of the start.
      offsets.push_back(t->localPosition().x - 5.0f);
      EXPECT_EQ(t->localPosition().y, 0.0f);
    }
    EXPECT_GT(offsets.front(), 0.0f);  // towards the punch first
    EXPECT_LE(*std::max_element(offsets.begin(), offsets.end()), 1.0f);
    float deepest = *std::min_element(offsets.begin(), offsets.end());
    if (c.swingsPastTheStart) {
      EXPECT_LT(deepest, -0.1f);
      // Ten swings a second: nine turns from one side of the start to the other.
      int sideChanges = 0;
      float lastSide = 0.0f;
      for (float o : offsets) {
        // Readings close to zero are skipped, because rounding could give them either sign and add
        // false side changes.
        if (std::abs(o) < 1e-3f) continue;
        if (lastSide != 0.0f && (o > 0) != (lastSide > 0)) ++sideChanges;
        // Reached just for clear readings, so the next comparison is with the last side that was
        // certain.
        lastSide = o;
      }
      EXPECT_EQ(sideChanges, 9);
    } else {
      EXPECT_GE(deepest, -1e-5f);
    }
    // Equal without a tolerance: repeated punches must not let an object drift from its place.
    EXPECT_EQ(t->localPosition(), (Vector3{5, 0, 0}));
  }

  Transform* scaled = GameObject::Create("scaled")->transform();
  tween::DOPunchScale(scaled, {0.3f, 0.3f, 0}, 0.5f);
  // One frame is enough to see the scale grow; the other 29 finish the half second.
  RunFrames(1);
  EXPECT_GT(scaled->localScale().x, 1.0f);
  RunFrames(29);
  EXPECT_EQ(scaled->localScale(), Vector3::one());
}

TEST_F(TweenShortcutsTest, ValueTweensHandEveryStepToTheirCallback) {
  std::vector<int> ints;
  // One call per frame gives 60 entries over the second. The count and the sorted order together
  // show that no step was skipped or went backwards.
  tween::Value<int>(0, 10, 1.0f, [&](int v) { ints.push_back(v); })->SetEase(Ease::Linear);
  Vector2 v2;
  tween::Value<Vector2>({0, 0}, {2, 4}, 1.0f, [&](Vector2 v) { v2 = v; });
  Color color;
  tween::Value<Color>(Color::white(), Color::clear(), 1.0f, [&](Color c) { color = c; });
  float field = 3.0f;
  // The getter supplies the start value 3, and the relative 2 is added to it, so the field ends at
  // 5.
  tween::To<float>([&] { return field; }, [&](float v) { field = v; }, 2.0f, 1.0f)->SetRelative();

  RunFrames(30);
  ASSERT_EQ(ints.size(), 30u);
  EXPECT_EQ(ints.back(), 5);
  RunFrames(30);
  ASSERT_EQ(ints.size(), 60u);
  EXPECT_TRUE(std::is_sorted(ints.begin(), ints.end()));
  EXPECT_EQ(ints.back(), 10);
  EXPECT_EQ(v2, (Vector2{2, 4}));
  EXPECT_EQ(color, Color::clear());
  EXPECT_EQ(field, 5.0f);
  // More frames after the end must bring no further calls.
  RunFrames(10);
  EXPECT_EQ(ints.size(), 60u);
}

} // namespace
} // namespace engine::testing
