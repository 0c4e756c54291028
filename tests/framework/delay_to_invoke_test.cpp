/*
 * Checks DelayToInvoke, which runs a callable after a number of seconds or frames. The calls are
 * held by one persistent TaskBehaviour rather than by whoever scheduled them, so they outlive a
 * scene load and their scheduler. Tests schedule a call, step the engine by frames of 1/60 s, and
 * compare the frame counts or texts the calls left behind. The common rule is that a call runs in
 * a later frame, even with a delay of zero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "tests/framework/scene_support.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;

class DelayToInvokeTest : public engine::testing::EngineTest {
 protected:
  // Frames (counted from the scheduling frame) at which each call ran.
  std::vector<std::int64_t> ranAt;

  // The closure notes the absolute frame count, so tests that schedule after frame 0 compare with
  // now plus the wait. It holds this, so it must not run once the fixture is gone.
  std::function<void()> Note() {
    return [this] { ranAt.push_back(engine::Time::frameCount()); };
  }
};

TEST_F(DelayToInvokeTest, TheRunnerIsOnePersistentObjectMadeOnFirstUse) {
  // No runner exists until the first call is scheduled, and the second call reuses it.
  EXPECT_TRUE(engine::FindObjectsOfType<DelayToInvoke::TaskBehaviour>().empty());
  DelayToInvoke::DelayToInvokeBySecond(Note(), 1.0f);
  DelayToInvoke::DelayToInvokeByFrame(Note(), 1);
  std::vector<DelayToInvoke::TaskBehaviour*> runners = engine::FindObjectsOfType<DelayToInvoke::TaskBehaviour>();
  ASSERT_EQ(runners.size(), 1u);
  EXPECT_EQ(runners.front(), DelayToInvoke::taskBehaviour());
  EXPECT_EQ(runners.front()->gameObject()->name(), "QORVDelayToInvoke");
  EXPECT_TRUE(IsPersistent(runners.front()->gameObject()));

  // Pending calls survive a scene load.
  engine::SceneManager::RegisterScene("next", [] {});
  engine::SceneManager::LoadScene("next");
  RunFrames(60);
  // The call by frame runs at 1; one second is 60 frames.
  EXPECT_THAT(ranAt, ElementsAre(1, 60));
}

TEST_F(DelayToInvokeTest, ZeroOrNegativeSecondsRunOnTheNextFrameNotAtOnce) {
  for (float delay : {0.0f, -1.0f}) {
    SCOPED_TRACE(delay);
    ranAt.clear();
    std::int64_t now = engine::Time::frameCount();
    engine::RoutineHandle handle = DelayToInvoke::DelayToInvokeBySecond(Note(), delay);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_TRUE(ranAt.empty());
    RunFrames(3);
    EXPECT_THAT(ranAt, ElementsAre(now + 1));
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(DelayToInvokeTest, FrameCountsBelowTwoWaitOneFrame) {
  struct Case {
    int frames;
    std::int64_t after;
  };
  // Anything below 2 waits one frame, so 0 and -4 act as 1, while 2 and 3 are taken as they are.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{-4, 1}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.frames);
    ranAt.clear();
    std::int64_t now = engine::Time::frameCount();
    DelayToInvoke::DelayToInvokeByFrame(Note(), c.frames);
    RunFrames(5);
    EXPECT_THAT(ranAt, ElementsAre(now + c.after));
  }
}

// Schedules from its Update, the way game code does: inside a frame, before the runner's turn.
class Scheduler final : public engine::Component {
 public:
  std::function<void()> schedule;

 protected:
  void Update() override {
    // exchange empties the member before the call, so the action runs once and may itself set a
    // new schedule without losing it.
    if (schedule) std::exchange(schedule, nullptr)();
  }
};

TEST_F(DelayToInvokeTest, AShortTimedCallNeverRunsInTheFrameThatScheduledIt) {
  Scheduler* scheduler = engine::GameObject::Create("scheduler")->AddComponent<Scheduler>();
  RunFrames(1);
  std::int64_t scheduledIn = 0;
  scheduler->schedule = [&] {
    scheduledIn = engine::Time::frameCount();
    // Far shorter than a frame, so a wait measured by time alone could already be over when the
    // runner gets its turn in this frame.
    DelayToInvoke::DelayToInvokeBySecond(Note(), 1e-6f);
    DelayToInvoke::DelayToInvokeBySecond(Note(), 0.0f);
  };
  RunFrames(3);
  EXPECT_THAT(ranAt, ElementsAre(scheduledIn + 1, scheduledIn + 1));
}

TEST_F(DelayToInvokeTest, AShorterDelayScheduledInTheSameFrameNeverRunsLater) {
  std::vector<std::string> order;
  // The longer delay is scheduled first, so the order must come from the delays: 0.1 s is 6
  // frames, 0.2 s is 12.
  DelayToInvoke::DelayToInvokeBySecond([&] { order.push_back("0.2 s@" + std::to_string(engine::Time::frameCount())); },
                                       0.2f);
  DelayToInvoke::DelayToInvokeBySecond([&] { order.push_back("0.1 s@" + std::to_string(engine::Time::frameCount())); },
                                       0.1f);
  RunSeconds(0.5);
  EXPECT_THAT(order, ElementsAre("0.1 s@6", "0.2 s@12"));
}

TEST_F(DelayToInvokeTest, TimeScaleZeroHoldsTimedCallsButNotFrameCounts) {
  engine::Time::SetTimeScale(0.0f);
  std::vector<std::string> ran;
  DelayToInvoke::DelayToInvokeBySecond([&] { ran.push_back("timed"); }, 0.1f);
  DelayToInvoke::DelayToInvokeByFrame([&] { ran.push_back("frames"); }, 3);
  // Two seconds' worth of frames: scaled time stands still at scale 0, so the timed call gets no
  // nearer while the frame count goes on.
  RunFrames(120);
  EXPECT_THAT(ran, ElementsAre("frames"));
  engine::Time::SetTimeScale(1.0f);
  RunSeconds(0.2);
  EXPECT_THAT(ran, ElementsAre("frames", "timed"));
}

TEST_F(DelayToInvokeTest, AnEmptyActionSchedulesNothing) {
  EXPECT_FALSE(DelayToInvoke::DelayToInvokeBySecond(nullptr, 0.1f).IsRunning());
  EXPECT_FALSE(DelayToInvoke::DelayToInvokeByFrame(std::function<void()>(), 2).IsRunning());
  EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

// Schedules a call about itself and a target, capturing only handles.
class Spawner final : public engine::Component {
 public:
  void ScheduleReport(engine::Ref<engine::GameObject> target, std::vector<std::string>* seen) {
    // A Ref can be asked whether its object is alive, which a captured raw pointer could not. seen
    // stays a plain pointer, so the vector must live until the call has run.
    engine::Ref<Spawner> self = this;
    DelayToInvoke::DelayToInvokeBySecond(
        [self, target, seen] {
          seen->push_back(std::string(self.IsAlive() ? "spawner alive" : "spawner gone") + ", " +
                          (target.IsAlive() ? "target alive" : "target gone"));
        },
        0.5f);
  }
};

TEST_F(DelayToInvokeTest, ACallOutlivesItsSchedulerAndFindsItDestroyed) {
  std::vector<std::string> seen;
  engine::GameObject* target = engine::GameObject::Create("target");
  Spawner* spawner = engine::GameObject::Create("spawner")->AddComponent<Spawner>();
  spawner->ScheduleReport(target, &seen);
  engine::Object::Destroy(spawner->gameObject());
  engine::Object::Destroy(target);
  RunFrames(2);  // both are freed by now
  EXPECT_TRUE(seen.empty());
  RunSeconds(0.5);
  EXPECT_THAT(seen, ElementsAre("spawner gone, target gone"));
}

TEST_F(DelayToInvokeTest, AFailingCallEndsOnlyItself) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  engine::Ref<engine::GameObject> gone = engine::GameObject::Create("gone");
  engine::Object::Destroy(gone.Get());
  // By the time this runs the object is destroyed, so using the Ref raises an error that ends this
  // routine; the next call ends in an exception. The last one, a frame later, shows that the
  // runner goes on.
  DelayToInvoke::DelayToInvokeByFrame([gone] { gone->SetActive(false); }, 1);
  DelayToInvoke::DelayToInvokeByFrame([] { throw std::runtime_error("broken call"); }, 1);
  DelayToInvoke::DelayToInvokeByFrame(Note(), 2);
  RunFrames(3);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "stale reference"), 2) << "the engine's line and the routine's";
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "broken call"), 1);
  EXPECT_THAT(ranAt, ElementsAre(2));
}

// A routine of an ordinary component, resumed in the same frame as a delayed call.
class Waiter final : public engine::Component {
 public:
  static engine::Routine WaitOneFrame(std::vector<std::string>* order) {
    co_await engine::NextFrame{};
    order->push_back("routine");
  }
};

TEST_F(DelayToInvokeTest, DelayedCallsRunBeforeOtherRoutinesOfTheFrame) {
  std::vector<std::string> order;
  Waiter* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
  // Started before the delayed call is scheduled, so its place behind that call is not a matter of
  // who came first.
  waiter->StartCoroutine(Waiter::WaitOneFrame(&order));
  DelayToInvoke::DelayToInvokeByFrame([&order] { order.push_back("delayed call"); }, 1);
  RunFrames(1);
  EXPECT_THAT(order, ElementsAre("delayed call", "routine"));
}

} // namespace
} // namespace framework_test
