/*
 * Checks the queue that carries actions from any thread to the one that drains it. Post only
 * stores an action, Pending tells how many wait, and Drain runs them in the order they were
 * posted. The queue is shared by the whole process, so the fixture clears it around each test;
 * otherwise a leftover action could run later with references to locals that are gone. Failures
 * inside actions are observed through a log capture.
 */
#include "engine/loop/main_thread_dispatcher.hpp"

#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/log.hpp"

namespace engine {
namespace {

class MainThreadDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadDispatcher::Clear();
    Log::Reset();
    Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    MainThreadDispatcher::Clear();
    Log::Reset();
  }
};

TEST_F(MainThreadDispatcherTest, DrainRunsQueuedActionsInOrder) {
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) {
    // The index is copied, since the action runs after the loop has ended.
    MainThreadDispatcher::Post([&ran, i] { ran.push_back(i); });
  }
  EXPECT_EQ(MainThreadDispatcher::Pending(), 5u);
  EXPECT_TRUE(ran.empty());
  MainThreadDispatcher::Drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
  // Draining an empty queue does nothing, and the five actions do not run again.
  MainThreadDispatcher::Drain();
  EXPECT_EQ(ran.size(), 5u);
}

TEST_F(MainThreadDispatcherTest, ActionPostedDuringDrainWaitsForTheNext) {
  std::vector<std::string> ran;
  MainThreadDispatcher::Post([&] {
    ran.push_back("outer");
    MainThreadDispatcher::Post([&] { ran.push_back("inner"); });
  });
  MainThreadDispatcher::Post([&] { ran.push_back("second"); });
  MainThreadDispatcher::Drain();
  // A drain covers just the actions queued when it began, so "inner" waits even though it was
  // posted before "second" ran. An action that posts itself again therefore cannot keep one drain
  // going forever.
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second"}));
  EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);
  MainThreadDispatcher::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST_F(MainThreadDispatcherTest, ThrowingActionIsLoggedAndTheRestRun) {
  Log::Capture capture;
  std::vector<int> ran;
  MainThreadDispatcher::Post([&] { ran.push_back(1); });
  MainThreadDispatcher::Post([] { throw std::runtime_error("report lost"); });
  // An int is not a std::exception, so this needs a catch for everything. Both failures are
  // logged, but only the first carries a text to search for.
  MainThreadDispatcher::Post([] { throw 42; });
  MainThreadDispatcher::Post([&] { ran.push_back(2); });
  MainThreadDispatcher::Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(capture.Count(Log::Level::Error, "report lost"), 1);
  EXPECT_EQ(capture.Count(Log::Level::Error), 2);
}

TEST_F(MainThreadDispatcherTest, ClearDropsQueuedActions) {
  bool ran = false;
  MainThreadDispatcher::Post([&] { ran = true; });
  // Post must accept a null action, and after Clear nothing of it may be left.
  MainThreadDispatcher::Post(nullptr);
  MainThreadDispatcher::Clear();
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
  MainThreadDispatcher::Drain();
  EXPECT_FALSE(ran);
}

TEST_F(MainThreadDispatcherTest, PostsFromManyThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 500;
  // Sized up front, so each index is valid when the actions run. The posting threads never touch
  // the vectors; the actions write to them during the drain, on one thread, so no lock is needed.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      for (int i = 0; i < kPosts; ++i) {
        MainThreadDispatcher::Post([&seen, t, i] { seen[t].push_back(i); });
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  // 4 threads with 500 posts each: 2000 actions, none lost.
  EXPECT_EQ(MainThreadDispatcher::Pending(), static_cast<std::size_t>(kThreads * kPosts));
  MainThreadDispatcher::Drain();
  for (int t = 0; t < kThreads; ++t) {
    // Stops the test on a wrong size before the loop below indexes the vector.
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
    for (int i = 0; i < kPosts; ++i) {
      // Order is checked within each thread only; how the threads interleave is left open.
      ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
  }
}

} // namespace
} // namespace engine
