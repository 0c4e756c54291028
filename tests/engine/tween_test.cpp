/*
 * Checks the life of a single tween: delay, start, steps, loops, completion and kill, and how it
 * reacts to a changed time scale, a destroyed target or a callback that interferes. Tests make a
 * tween through a shortcut, record its callbacks in order, and step the frame loop at 60 frames a
 * second. The recorded order is start, then complete, then kill, where start is missing if the
 * tween ended before its first step and complete is missing if it was cut short. Handles are used
 * where a tween may already have been freed, since a plain pointer must not be followed then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// What a tween's callbacks saw, in order.
struct Calls {
  std::vector<std::string> order;
  int Count(const std::string& name) const { return static_cast<int>(std::count(order.begin(), order.end(), name)); }
};

// The callbacks hold a reference to calls, so it must outlive the tween. Setting a callback again
// later replaces the one set here, which the completion test below makes use of.
Tween* Track(Tween* tween, Calls& calls) {
  return tween->OnStart([&calls] { calls.order.push_back("start"); })
      ->OnComplete([&calls] { calls.order.push_back("complete"); })
      ->OnKill([&calls] { calls.order.push_back("kill"); });
}

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("mover");
    mover = object->transform();
  }

  // A linear move of the local x from where it is to `x`.
  Tween* MoveX(float x, float duration) {
    // Linear easing keeps the expected positions simple: a move from 0 to 10 in one second is at 5
    // after 30 frames.
    return tween::DOLocalMove(mover, {x, 0, 0}, duration)->SetEase(Ease::Linear);
  }
  float X() const { return mover->localPosition().x; }

  GameObject* object = nullptr;
  Transform* mover = nullptr;
  Calls calls;
};

TEST_F(TweenTest, RunsOnTheSteppedClockAfterItsDelay) {
  Tween* tween = Track(MoveX(10, 0.5f)->SetDelay(0.25f), calls);
  // The delay of 0.25 s ends on frame 15, so after 14 frames not even the start has been reported.
  RunFrames(14);
  EXPECT_TRUE(calls.order.empty());
  mover->SetLocalPosition({4, 0, 0});  // start values are read when the delay ends
  RunFrames(1);
  EXPECT_THAT(calls.order, ElementsAre("start"));
  // The start frame spends its time on the delay and leaves none for the move, which therefore
  // stands at its start value 4.
  EXPECT_FLOAT_EQ(X(), 4.0f);
  // Half of the move from 4 to 10 has passed, which gives 7.
  RunFrames(15);
  EXPECT_NEAR(X(), 7.0f, 1e-4);
  RunFrames(14);
  EXPECT_TRUE(tween->IsActive());
  RunFrames(1);  // 0.25 s + 0.5 s is frame 45
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstStep) {
  Track(MoveX(3, 0.0f), calls);
  // Creating the tween moves nothing, even with no duration; the value is set by the first frame.
  EXPECT_FLOAT_EQ(X(), 0.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(X(), 3.0f);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween* move = tween::DOLocalMove(mover, {100, 0, 0}, 1.0f);
  Tween* value = tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {});
  EXPECT_EQ(move->ease(), Ease::OutQuad);
  EXPECT_EQ(value->ease(), Ease::OutQuad);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  RunFrames(30);
  // OutQuad at half time is 1 - 0.5 x 0.5 = 0.75.
  EXPECT_NEAR(X(), 75.0f, 0.01f);
}

TEST(EaseCurves, MatchTheirShapes) {
  struct Case {
    Ease ease;
    float quarter;
    float half;
  };
  // The quarter values tell apart curves that agree at the half: InOutSine and InOutQuart both
  // give 0.5 there. InQuart at a quarter is 0.25 to the fourth power, 0.00390625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InSine, 0.0761205f, 0.2928932f},
      {Ease::OutSine, 0.3826834f, 0.7071068f},
      {Ease::InOutSine, 0.1464466f, 0.5f},
      {Ease::InQuart, 0.00390625f, 0.0625f},
      {Ease::InOutQuart, 0.03125f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, so an eased tween can land on its target without a rounding
    // error.
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
    // Times outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  }
}

TEST_F(TweenTest, CompletesExactlyOnceWhateverIsCalledAfterwards) {
  Tween* tween = Track(MoveX(1, 0.1f), calls);
  // Replaces the completion callback set by Track, and calls back into the tween while it is
  // completing. Both calls must do nothing, or the log would show a second completion.
  tween->OnComplete([&, tween] {
    calls.order.push_back("complete");
    tween->Complete();
    tween->Kill(true);
  });
  TweenHandle handle = tween;
  RunFrames(6);
  EXPECT_TRUE(tween->IsComplete());
  // The tween is long over by now, so the calls that follow go through the handle and not the
  // pointer.
  RunFrames(14);
  handle.Complete();
  handle.Kill(true);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIs) {
  Tween* tween = Track(MoveX(10, 1.0f), calls);
  RunFrames(30);
  tween->Kill();
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  RunFrames(60);
  EXPECT_NEAR(X(), 5.0f, 1e-4);
  EXPECT_THAT(calls.order, ElementsAre("start", "kill"));
}

TEST_F(TweenTest, KillWithCompletingSnapsToTheEndOfTheLastLoop) {
  // The loops end at 10, 0 and 10. The kill comes halfway through the first one, yet the end of
  // the third is what counts.
  Tween* tween = Track(MoveX(10, 1.0f)->SetLoops(3, LoopType::Yoyo), calls);
  RunFrames(30);
  tween->Kill(true);
  EXPECT_FLOAT_EQ(X(), 10.0f);  // the third loop runs forward again
  RunFrames(60);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, CompleteDuringTheDelayStartsThenEnds) {
  // Completing works at once, without a frame: the rest of the delay is skipped and the start is
  // still reported before the end.
  Track(MoveX(10, 1.0f)->SetDelay(1.0f), calls)->Complete();
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, KillByTargetFindsTweensOfTheObjectAndItsComponents) {
  struct Case {
    const char* name;
    bool byGameObject;
    bool complete;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"transform, no completion", false, false, {"start", "kill"}},
      {"transform, completing", false, true, {"start", "complete", "kill"}},
      {"game object, no completion", true, false, {"start", "kill"}},
      {"game object, completing", true, true, {"start", "complete", "kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mover->SetLocalPosition({});
    // Runs beside the mover in each row, to show that a kill by target leaves the tweens of other
    // objects alone.
    Transform* bystander = GameObject::Create("bystander")->transform();
    Calls mine;
    Calls other;
    Track(MoveX(10, 1.0f), mine);
    Track(tween::DOLocalMove(bystander, {5, 0, 0}, 1.0f), other);
    RunFrames(6);

    // The cast gives both branches one pointer type, which the conditional operator needs.
    const Object* target = c.byGameObject ? static_cast<const Object*>(object) : mover;
    EXPECT_EQ(tween::Kill(target, c.complete), 1);
    // A second call finds nothing, as the killed tween no longer counts even before another frame
    // has run.
    EXPECT_EQ(tween::Kill(target, c.complete), 0);
    RunFrames(60);
    EXPECT_EQ(mine.order, c.expected);
    EXPECT_NEAR(X(), c.complete ? 10.0f : 1.0f, 1e-4);  // 0.1 s in, linear
    EXPECT_THAT(other.order, ElementsAre("start", "complete", "kill"));
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Tween* tween = Track(MoveX(10, 0.1f)->SetLoops(-1), calls);
  // Ten seconds, or a hundred loops of 0.1 s.
  RunFrames(600);
  EXPECT_TRUE(tween->IsActive());
  tween->Complete();  // no end to go to
  EXPECT_TRUE(tween->IsActive());
  // Asking for completion makes no difference to an endless tween: it is killed where it is, and
  // no completion is reported.
  EXPECT_EQ(tween::Kill(mover, true), 1);
  EXPECT_THAT(calls.order, ElementsAre("start", "kill"));
}

TEST_F(TweenTest, SpeedFixesTheDurationWhenTheDelayEnds) {
  // For a speed-based tween the second number is units per second. The duration follows from the
  // distance, which is not known until the start value is read.
  Tween* tween = Track(MoveX(10, 10.0f)->SetSpeedBased()->SetDelay(0.5f), calls);
  RunFrames(10);
  mover->SetLocalPosition({5, 0, 0});  // half the way left: half a second at 10 units a second
  // Frame 30 ends the delay. 5 units are left at 10 a second, which fixes the duration at 0.5 s
  // and the end at frame 60.
  RunFrames(20);
  EXPECT_FLOAT_EQ(tween->duration(), 0.5f);
  RunFrames(15);
  EXPECT_NEAR(X(), 7.5f, 1e-4);
  RunFrames(14);
  EXPECT_TRUE(tween->IsActive());
  RunFrames(1);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, YoyoLoopsTurnAtEachEnd) {
  Track(MoveX(10, 0.5f)->SetLoops(4, LoopType::Yoyo), calls);
  std::vector<float> ends;
  std::vector<float> middles;
  // Samples the middle and the end of each 30-frame loop. The middles are 5 in both directions, so
  // it is the ends that show the turning: 10, 0, 10, 0.
  for (int loop = 0; loop < 4; ++loop) {
    RunFrames(15);
    middles.push_back(X());
    RunFrames(15);
    ends.push_back(X());
  }
  using ::testing::FloatNear;
  EXPECT_THAT(ends, ElementsAre(FloatNear(10.0f, 1e-4), FloatNear(0.0f, 1e-4), FloatNear(10.0f, 1e-4), 0.0f));
  for (float m : middles) EXPECT_NEAR(m, 5.0f, 1e-4);
  EXPECT_THAT(calls.order, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
  Track(MoveX(10, 0.5f)->SetLoops(2), calls);
  RunFrames(15);
  EXPECT_NEAR(X(), 5.0f, 1e-4);
  // Frame 33 is 0.55 s. The 0.05 s beyond the first loop must be used in the second, which puts
  // the object at 1.
  RunFrames(18);
  EXPECT_NEAR(X(), 1.0f, 1e-4);  // 0.05 s into the second loop
  RunFrames(27);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(calls.Count("complete"), 1);
}

TEST_F(TweenTest, KeepsRunningWhileItsObjectIsInactive) {
  Tween* tween = Track(MoveX(10, 0.5f), calls);
  object->SetActive(false);
  RunFrames(30);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(calls.Count("complete"), 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesOnlyScaledTweens) {
  Transform* other = GameObject::Create("unscaled")->transform();
  MoveX(10, 1.0f);
  // The flag puts this tween on unscaled time, so the time scale does not touch it.
  tween::DOLocalMove(other, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
  RunFrames(30);
  Time::SetTimeScale(0.0f);
  RunFrames(30);
  EXPECT_NEAR(X(), 5.0f, 1e-4);
  EXPECT_FLOAT_EQ(other->localPosition().x, 10.0f);
  Time::SetTimeScale(1.0f);
  // The frozen tween goes on from 5 and needs just its remaining half second; the time spent
  // frozen is not made up in a jump.
  RunFrames(30);
  EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensWithoutCompleting) {
  struct Host : Component {
    float value = 0.0f;
  };
  Host* host = object->AddComponent<Host>();
  Calls move;
  Calls value;
  Track(MoveX(10, 1.0f)->SetDelay(0.5f), move);
  // The callback writes through a plain pointer to the host. Naming the host as target ties the
  // tween to it; otherwise the callback would go on writing after the host was freed.
  Track(tween::Value<float>(0, 1, 1.0f, [host](float v) { host->value = v; })->SetTarget(host), value);
  RunFrames(10);
  Object::Destroy(object);
  RunFrames(120);  // the object is freed at the end of the first of these frames
  // This tween was still in its 30-frame delay when the object went, so it is killed without
  // having started.
  EXPECT_THAT(move.order, ElementsAre("kill"));
  EXPECT_THAT(value.order, ElementsAre("start", "kill"));
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, StepsInCreationOrderAndCallbacksMayAddOrEndTweens) {
  std::vector<std::string> steps;
  tween::Value<float>(0, 1, 1.0f, [&](float) { steps.push_back("a"); });
  tween::Value<float>(0, 1, 1.0f, [&](float) { steps.push_back("b"); });
  RunFrames(2);
  EXPECT_THAT(steps, ElementsAre("a", "b", "a", "b"));

  // A callback ends a tween that comes later in the same phase, and makes a new one, whose
  // first step is in the next frame.
  Transform* b = GameObject::Create("b")->transform();
  Transform* c = GameObject::Create("c")->transform();
  Calls bCalls;
  Tween* made = nullptr;
  Tween* first = tween::Value<float>(0, 1, 1.0f, [](float) {});
  Tween* second = Track(tween::DOLocalMove(b, {10, 0, 0}, 1.0f), bCalls);
  first->OnUpdate([&] {
    // The callback runs on each step, so this guard limits the kill and the new tween to the first
    // one.
    if (made != nullptr) return;
    second->Kill();
    made = tween::DOLocalMove(c, {60, 0, 0}, 1.0f)->SetEase(Ease::Linear);
  });
  RunFrames(1);
  // The second tween was killed before its turn in this frame, so it neither started nor moved.
  EXPECT_FLOAT_EQ(b->localPosition().x, 0.0f);
  EXPECT_THAT(bCalls.order, ElementsAre("kill"));
  EXPECT_FLOAT_EQ(c->localPosition().x, 0.0f);
  RunFrames(1);
  // 60 units in one second is 1 unit a frame, so the new tween has taken exactly one step.
  EXPECT_NEAR(c->localPosition().x, 1.0f, 1e-4);
  EXPECT_TRUE(made->IsActive());
}

TEST_F(TweenTest, ATweenMayEndItselfFromItsOwnCallback) {
  Tween* tween = Track(MoveX(10, 1.0f), calls);
  tween->OnUpdate([tween] { tween->Kill(); });
  RunFrames(5);
  EXPECT_THAT(calls.order, ElementsAre("start", "kill"));
  // The update callback runs after the value has been applied, so one frame of movement, 10/60,
  // remains.
  EXPECT_NEAR(X(), 1.0f / 6.0f, 1e-4);
}

TEST_F(TweenTest, AThrowingCallbackKillsOnlyItsOwnTween) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  Transform* other = GameObject::Create("other")->transform();
  // An exception must not escape into the frame loop: it is logged once and ends this tween
  // without completing it, while the other one plays to its end.
  TweenHandle bad = Track(MoveX(10, 1.0f), calls)->OnUpdate([] { throw std::runtime_error("update failed"); });
  Tween* good = tween::DOLocalMove(other, {10, 0, 0}, 1.0f);
  RunFrames(60);
  EXPECT_EQ(capture.Count(Log::Level::Error, "update failed"), 1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_THAT(calls.order, ElementsAre("start", "kill"));
  EXPECT_TRUE(good->IsComplete());
}

TEST_F(TweenTest, AThrowingCompletionStillRunsTheKillCallback) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  int kills = 0;
  // Code that cleans up in the kill callback can rely on it even when the completion callback
  // throws.
  MoveX(10, 0.1f)->OnComplete([] { throw std::runtime_error("complete failed"); })->OnKill([&] { ++kills; });
  RunFrames(10);
  EXPECT_EQ(capture.Count(Log::Level::Error, "complete failed"), 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, AHandleOutlivesItsTweenAndIgnoresTheNextOneInItsSlot) {
  TweenHandle old = MoveX(10, 0.1f);
  EXPECT_TRUE(old.IsActive());
  RunFrames(10);
  EXPECT_FALSE(old.IsActive());
  RunFrames(2);  // freed by now

  Calls next;
  // A new tween may take over the storage of the freed one. The old handle must not mistake it for
  // its own, so kill and complete through that handle have no effect.
  TweenHandle fresh = Track(MoveX(0, 1.0f), next);
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(old.Get(), nullptr);
  old.Kill(true);
  old.Complete();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old == fresh);
  fresh.Kill();
  EXPECT_FALSE(fresh.IsActive());
  // No frame ran between creation and kill, so no start is reported.
  EXPECT_THAT(next.order, ElementsAre("kill"));
  EXPECT_TRUE(TweenHandle().empty());
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, PauseHoldsItAndPlayGoesOn) {
  TweenHandle handle = MoveX(10, 1.0f);
  RunFrames(30);
  handle.Pause();
  EXPECT_FALSE(handle.IsPlaying());
  // Half a second passes while paused and is not counted: after Play the move needs its remaining
  // 30 frames.
  RunFrames(30);
  EXPECT_NEAR(X(), 5.0f, 1e-4);
  handle.Play();
  EXPECT_TRUE(handle.IsPlaying());
  RunFrames(30);
  EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, ANullTargetIsReportedAndItsTweenNeverCompletes) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // The shortcut still returns a tween, so the chained calls work on a null target. The tween is
  // killed without ever starting.
  Track(tween::DOMove(nullptr, {1, 1, 0}, 0.1f), calls);
  RunFrames(10);
  EXPECT_EQ(capture.Count(Log::Level::Error, "null target"), 1);
  EXPECT_THAT(calls.order, ElementsAre("kill"));
}

TEST_F(TweenTest, ResetDropsEveryTweenWithoutCallbacks) {
  Track(MoveX(10, 1.0f), calls);
  // Lets the first tween report its start, so the final check shows that the reset added neither a
  // completion nor a kill.
  RunFrames(1);
  TweenHandle handle = MoveX(10, 1.0f);
  ResetProcessState();
  FrameLoop::SetBackend(std::make_unique<HeadlessBackend>());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_THAT(calls.order, ElementsAre("start"));
}

} // namespace
} // namespace engine::testing
