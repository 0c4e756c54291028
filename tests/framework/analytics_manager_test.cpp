/*
 * Checks that analytics calls made before the service is ready are queued and later delivered
 * once, in order. Readiness may be reported from another thread, but it takes effect on the main
 * thread when a frame drains it. From then on calls go straight through. The tests compare the
 * exact JSON lines the desktop recorder has written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/analytics.hpp"
#include "framework/services/analytics_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsManagerTest : public engine::testing::EngineTest {
 protected:
  // Returns a reference to the recorder's own list, so each call sees the lines written so far.
  static const std::vector<std::string>& Lines() { return engine::Analytics::desktop().lines(); }
};

TEST_F(AnalyticsManagerTest, CallsBeforeReadinessArriveInOrderOnceAnotherThreadReportsIt) {
  AnalyticsManager::Initialize();
  // A waiting callback that itself sends must not deadlock and must not be stranded.
  AnalyticsManager::AddInitializedCallback([] {
    AnalyticsManager::LogEvent("from_callback");
    AnalyticsManager::SetUserProperty("cohort", "late");
  });
  AnalyticsManager::SetUserProperty("coins", "100");
  AnalyticsManager::LogEvent("game_start", {{"stage", std::string("1")}});
  // Queued from another thread too.
  std::thread worker([] { AnalyticsManager::LogEvent("from_worker", {{"n", std::int32_t{7}}}); });
  // Joining before the next event fixes the worker's place in the queue, between game_start and
  // game_finish.
  worker.join();
  AnalyticsManager::LogEvent("game_finish");
  RunFrames(2);
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_FALSE(AnalyticsManager::initialized());

  std::thread service([] { engine::Analytics::SetReady(); });
  // After the join readiness has certainly been reported, so the empty list below can only mean
  // that it has not been drained yet.
  service.join();
  EXPECT_THAT(Lines(), IsEmpty()) << "readiness reaches the main thread only at the next drain";
  RunFrames(1);

  EXPECT_TRUE(AnalyticsManager::initialized());
  // Waiting callbacks run before the queue is sent, so their two lines come first although "coins"
  // was queued earlier by the main thread. The queued calls follow in the order they were made.
  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"from_callback","params":{}})",
                                   R"({"user_property":"cohort","value":"late"})",
                                   R"({"user_property":"coins","value":"100"})",
                                   R"({"event":"game_start","params":{"stage":"1"}})",
                                   R"({"event":"from_worker","params":{"n":7}})",
                                   R"({"event":"game_finish","params":{}})"));

  AnalyticsManager::LogEvent("after");
  bool ranAtOnce = false;
  // Once initialised, a new callback runs inside this call, with no frame needed.
  AnalyticsManager::AddInitializedCallback([&ranAtOnce] { ranAtOnce = true; });
  EXPECT_TRUE(ranAtOnce);
  EXPECT_EQ(Lines().back(), R"({"event":"after","params":{}})");
}

TEST_F(AnalyticsManagerTest, QueuedWorkIsHandedOverOnceEvenIfReadinessIsReportedTwice) {
  AnalyticsManager::Initialize();
  AnalyticsManager::Initialize();
  int calls = 0;
  AnalyticsManager::AddInitializedCallback([&calls] { ++calls; });
  AnalyticsManager::LogEvent("queued");
  // Neither the repeated Initialize nor the repeated report may subscribe or flush twice: one
  // callback run and one line.
  engine::Analytics::SetReady();
  engine::Analytics::SetReady();
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsManagerTest, SamplingPolicyDropsOnlyTheListedEvents) {
  AnalyticsManager::Initialize();
  engine::Analytics::SetReady();
  RunFrames(1);
  // A rate of 0 drops every listed event, so the result does not hang on a random draw; "kept" is
  // not listed and ignores the rate.
  AnalyticsManager::SetSampledEvents({"noisy"}, 0.0f);
  AnalyticsManager::LogEvent("noisy");
  AnalyticsManager::LogEvent("kept");
  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"kept","params":{}})"));
}

} // namespace
} // namespace framework_test
