/*
 * Checks how coroutines and delayed calls on a component run against the frame loop, and when they
 * end. Most tests start one of the host's routines, step the loop with RunFrames and compare the
 * host's log with what those frames should have added. Frames are a sixtieth of a second, so 0.5 s
 * is 30 of them. A routine runs up to its first wait inside StartCoroutine, so a ticker logs once
 * before any frame is stepped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/time/time.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Host : public Component {
 public:
  std::vector<std::string> log;

  Routine Steps() {
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("second@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{0.5f};
    log.push_back("after 0.5s@" + std::to_string(Time::frameCount()));
  }
  Routine Throws() {
    // Waits a frame first, so the exception is thrown while the loop resumes the routine, not
    // inside StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
  Routine Ticker() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame{};
    }
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await WaitForFrames{2};
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner();
    log.push_back("outer end@" + std::to_string(Time::frameCount()));
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame " + std::to_string(Time::frameCount()));
  }
};

class RoutineTest : public EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
  host->StartCoroutine(host->Steps());
  EXPECT_THAT(host->log, ElementsAre("first"));
  RunFrames(1);
  EXPECT_THAT(host->log, ElementsAre("first", "second@1"));
  RunFrames(29);
  EXPECT_EQ(host->log.size(), 2u);  // 0.5 s after frame 1 is frame 31
  RunFrames(1);
  EXPECT_THAT(host->log, ElementsAre("first", "second@1", "after 0.5s@31"));
}

TEST_F(RoutineTest, TimedWaitsFreezeAtTimeScaleZero) {
  host->StartCoroutine(host->Steps());
  RunFrames(1);
  Time::SetTimeScale(0.0f);
  RunFrames(120);
  EXPECT_EQ(host->log.size(), 2u);
  Time::SetTimeScale(1.0f);
  // The 120 frozen frames did not count towards the 0.5 s: it still takes the full 30 frames once
  // the scale is back at 1.
  RunFrames(30);
  EXPECT_EQ(host->log.size(), 3u);
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledOrDestroyed) {
  host->StartCoroutine(host->Ticker());
  RunFrames(2);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  RunFrames(2);
  // One tick from the start and two from the frames; switching the object back on did not revive
  // the routine.
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 3);

  auto handle = host->StartCoroutine(host->Ticker());
  EXPECT_TRUE(handle.IsRunning());
  Object::Destroy(host->gameObject());
  // Destroy itself stops the routine, without waiting for the next frame.
  EXPECT_FALSE(handle.IsRunning());
  RunFrames(2);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveOwner) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  host->gameObject()->SetActive(false);
  auto handle = host->StartCoroutine(host->Ticker());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(host->log.empty());
  EXPECT_EQ(capture.Count(Log::Level::Error, "inactive"), 1);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnRoutine) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  host->StartCoroutine(host->Throws());
  host->StartCoroutine(host->Ticker());
  RunFrames(3);
  EXPECT_EQ(capture.Count(Log::Level::Error, "routine failed"), 1);
  // One tick at the start plus three from the frames: the ticker kept going after its neighbour
  // failed in the first of them.
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 4);
}

TEST_F(RoutineTest, AwaitingASubRoutineResumesWhenItEnds) {
  host->StartCoroutine(host->Outer());
  EXPECT_THAT(host->log, ElementsAre("outer start", "inner start"));
  RunFrames(2);
  // Inner runs up to its own wait within the same start, and Outer goes on in the very frame in
  // which Inner ends, not one later.
  EXPECT_THAT(host->log, ElementsAre("outer start", "inner start", "inner end", "outer end@2"));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
  RunFrames(1);
  host->StartCoroutine(host->EndOfFrame());
  RunFrames(1);
  // The frame just stepped is number 2, and the wait ends within it instead of running on into
  // frame 3.
  EXPECT_THAT(host->log, ElementsAre("end of frame 2"));
}

TEST_F(RoutineTest, InvokeBelongsToTheComponent) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.1f);
  RunFrames(6);
  EXPECT_EQ(calls, 1);
  host->Invoke([&] { ++calls; }, 0.1f);
  host->SetEnabled(false);
  host->SetEnabled(true);
  RunFrames(12);
  // Switching the component off dropped the pending call, and switching it on again did not bring
  // it back; 12 frames are twice the delay of 0.1 s.
  EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine::testing
