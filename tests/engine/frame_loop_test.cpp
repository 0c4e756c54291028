/*
 * Checks the order of the phases in one frame, the span in which Time reports being inside a
 * frame, and how scaled and unscaled time advance. For the order test, routines, a backend, phase
 * hooks, a posted action and a Recorder all write to one journal, between bracketed phase names
 * from the observer. A single Step then yields the whole sequence as one list to compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/recorder.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The routines and the backend below reach the journal through this pointer. The fixture sets it
// for each test, so it must be set before any of them runs.
std::vector<std::string>* gJournal = nullptr;

// The delayed-call runner resumes in its own phase, before every other routine.
class EarlyRunner : public Component {
 public:
  // Suspends before it writes, so starting the coroutine leaves no journal line; the first comes
  // when the loop resumes it. The endless loop gives one line per resume.
  Routine Wait() {
    for (;;) {
      co_await NextFrame{};
      gJournal->push_back("delayed call");
    }
  }

 protected:
  // Tier 0 moves the routine into the delayed calls phase. LateRoutine keeps the default tier and
  // is resumed in the later routines phase.
  int RoutineTier() const override { return 0; }
};

class LateRoutine : public Component {
 public:
  Routine Wait() {
    for (;;) {
      co_await NextFrame{};
      gJournal->push_back("routine");
    }
  }
};

class BackendProbe final : public Backend {
 public:
  const char* name() const override { return "probe"; }
  // A constant step keeps the frame independent of the real clock.
  double NextFrameDelta() override { return 1.0 / 60.0; }
  void PollInput() override { gJournal->push_back("poll input"); }
  void Render() override { gJournal->push_back("render"); }
};

class FrameLoopTest : public EngineTest {
 protected:
  std::vector<std::string> journal;
  void SetUp() override {
    EngineTest::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Cleared after the base teardown, so a write to the journal during that teardown still has a
    // target.
    gJournal = nullptr;
  }
};

TEST_F(FrameLoopTest, PhasesRunInTheirFixedOrder) {
  FrameLoop::SetBackend(std::make_unique<BackendProbe>());
  FrameLoop::SetPhaseObserver([&](FramePhase p) { journal.push_back(std::string("[") + ToString(p) + "]"); });
  // Registered out of order on purpose: the phases decide, not the registration.
  auto* late = GameObject::Create("late")->AddComponent<LateRoutine>();
  late->StartCoroutine(late->Wait());
  auto* early = GameObject::Create("early")->AddComponent<EarlyRunner>();
  // Started after the other routine, yet its line is expected first.
  early->StartCoroutine(early->Wait());
  GameObject* doomed = GameObject::Create("rec");
  doomed->AddComponent<Recorder>(&journal);
  FrameLoop::SetPhaseHook(FramePhase::Tweens, [&] { journal.push_back("tween step"); });
  FrameLoop::SetPhaseHook(FramePhase::AnimationEvents, [&] {
    journal.push_back("animation event");
    // Requested in the animation events phase, so OnDisable and OnDestroy must appear in the
    // destroy phase of the same frame, before render.
    Object::Destroy(doomed);
  });
  MainThreadDispatcher::Post([&] { journal.push_back("dispatched"); });
  // Drops the lines written during setup, such as the Recorder's Awake and OnEnable, leaving just
  // what Step produces.
  journal.clear();

  FrameLoop::Step();
  EXPECT_THAT(journal, ElementsAre("[input]", "poll input", "[dispatch]", "dispatched", "[start]", "rec.Start",
                                   "[update]", "rec.Update", "[delayed calls]", "delayed call", "[routines]",
                                   "routine", "[tweens]", "tween step", "[late update]", "rec.LateUpdate",
                                   "[animation events]", "animation event", "[destroy]", "rec.OnDisable",
                                   "rec.OnDestroy", "[render]", "render"));
}

// Scene loads and playlist fades ask whether they happen inside a frame.
TEST_F(FrameLoopTest, EveryPhaseIsInsideTheFrameAndNothingAfterIt) {
  std::vector<bool> inside;
  FrameLoop::SetPhaseObserver([&](FramePhase) { inside.push_back(Time::inFrame()); });
  EXPECT_FALSE(Time::inFrame());
  FrameLoop::Step();
  // One true per phase: Render is the last, so its value plus one is the expected number of
  // observer calls. A phase placed after Render would change this sum.
  EXPECT_EQ(inside, std::vector<bool>(static_cast<std::size_t>(FramePhase::Render) + 1, true));
  EXPECT_FALSE(Time::inFrame());
}

TEST_F(FrameLoopTest, TimeAdvancesByTheScaledStep) {
  RunFrames(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  Time::SetTimeScale(0.5f);
  RunFrames(60);
  // 60 frames of 1/60 at scale 0.5 add 0.5 to the scaled time, giving 1.5, while unscaled time
  // gains a full 1.0 and reaches 2.0.
  EXPECT_NEAR(Time::time(), 1.5, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);
  EXPECT_NEAR(Time::deltaTime(), 0.5 / 60.0, 1e-6);
}

} // namespace
} // namespace engine::testing
