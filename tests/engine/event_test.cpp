/*
 * Checks how an event calls its handlers and how subscriptions end. Add stores a handler and hands
 * back a Connection; a raise then runs the handlers in the order they were added, and the journals
 * or counters they write to show which were reached. The harder cases change the event from inside
 * a handler: removing, clearing, adding, throwing, even destroying it in the middle of a raise.
 * Handlers capture test locals by reference, so those locals must be alive at each raise.
 */
#include "engine/util/event.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInOrderWithTheArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Raise(1, "x");
  event(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RemoveByConnectionIsSafeWhenRepeatedOrForeign) {
  Event<> event;
  Event<> other;
  int a = 0;
  int b = 0;
  Connection first = event.Add([&] { ++a; });
  event.Add([&] { ++b; });
  Connection foreign = other.Add([] {});
  // A connection from another event must leave this one alone: the count stays at 2 and the
  // foreign subscription stays connected.
  event.Remove(foreign);
  EXPECT_EQ(event.Count(), 2u);
  EXPECT_TRUE(foreign.Connected());
  event.Remove(first);
  // Neither a repeated removal nor a connection that was never bound may take out the remaining
  // handler, so the count ends at 1.
  event.Remove(first);
  event.Remove(Connection());
  event.Raise();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(first.Connected());
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, HandlerMayRemoveItselfWhileRaised) {
  Event<> event;
  std::vector<int> calls;
  // Declared first so the handler can capture it by reference. It gets its value when Add returns,
  // before the first raise reads it.
  Connection self;
  event.Add([&] { calls.push_back(1); });
  self = event.Add([&] {
    calls.push_back(2);
    self.Disconnect();
  });
  event.Add([&] { calls.push_back(3); });
  event.Raise();
  // The first raise gives 1, 2, 3, so removing the second handler does not make the third be
  // skipped. This one adds only 1, 3.
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotReached) {
  Event<> event;
  std::vector<int> calls;
  Connection later;
  event.Add([&] {
    calls.push_back(1);
    event.Remove(later);
  });
  later = event.Add([&] { calls.push_back(2); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventTest, ClearDuringRaiseStopsTheRest) {
  Event<> event;
  int calls = 0;
  event.Add([&] {
    ++calls;
    event.Clear();
  });
  event.Add([&] { ++calls; });
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.empty());
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
  Event<> event;
  std::vector<std::string> calls;
  // Limits the nested Add to the first raise; without it each raise would add one more handler.
  bool added = false;
  event.Add([&] {
    calls.push_back("first");
    if (!added) {
      added = true;
      event.Add([&] { calls.push_back("new"); });
    }
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "new"}));
}

TEST(EventTest, ScopedConnectionEndsWithItsHolder) {
  Event<> event;
  int calls = 0;
  {
    ScopedConnection scoped = event.Add([&] { ++calls; });
    event.Raise();
    // Moving hands the subscription over without ending it. The handler runs once before and once
    // after the move, and the end of the block then disconnects it, so calls stays at 2.
    ScopedConnection moved = std::move(scoped);
    EXPECT_FALSE(scoped.Connected());
    EXPECT_TRUE(moved.Connected());
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(event.empty());

  ScopedConnection held = event.Add([&] { calls += 10; });
  held = event.Add([&] { calls += 100; });  // reassigning ends the old subscription
  event.Raise();
  // 2 from the block above plus 100. Had the replaced handler still been subscribed, the sum would
  // be 112.
  EXPECT_EQ(calls, 102);
  EXPECT_EQ(event.Count(), 1u);
  // Release gives up ownership without disconnecting, so overwriting the holder on the next line
  // leaves the subscription alive.
  Connection kept = held.Release();
  held = ScopedConnection();
  EXPECT_TRUE(kept.Connected());
}

TEST(EventTest, ConnectionOutlivesItsEvent) {
  Connection connection;
  {
    ScopedConnection scoped;
    {
      Event<> event;
      connection = event.Add([] {});
      scoped = event.Add([] {});
      EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(scoped.Connected());
    connection.Disconnect();
  }  // the scoped connection's destructor meets no event
  SUCCEED();
}

TEST(EventTest, HandlerMayDestroyTheEventItIsCalledFrom) {
  auto event = std::make_unique<Event<>>();
  std::vector<int> calls;
  event->Add([&] {
    calls.push_back(1);
    // Frees the event while its own Raise is still on the stack, so Raise may not depend on the
    // event's members after a handler returns.
    event.reset();
  });
  event->Add([&] { calls.push_back(2); });
  event->Raise();
  // Destroying the event disconnected the second handler before it was reached.
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventTest, ExceptionReachesTheRaiser) {
  Event<> event;
  int after = 0;
  event.Add([] { throw std::runtime_error("handler failed"); });
  event.Add([&] { ++after; });
  EXPECT_THROW(event.Raise(), std::runtime_error);
  // The exception ends the raise at the first handler, yet both handlers stay subscribed.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, MovedEventKeepsHandlersAndConnections) {
  Event<> source;
  int calls = 0;
  Connection connection = source.Add([&] { ++calls; });
  Event<> target = std::move(source);
  target.Raise();
  // The moved-from event has no handlers left, so only the raise on target counts. The old
  // connection follows the handler and ends it in target.
  source.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(source.empty());
  connection.Disconnect();
  EXPECT_TRUE(target.empty());
}

} // namespace
} // namespace engine
