/*
 * Checks how queued touch events become the touch and mouse button state of a frame. QueueTouch
 * only stores an event; running a frame takes from the queue what fits into one phase and leaves
 * the rest for later frames. Each test therefore queues, runs one frame, and reads the state
 * before running the next. Phase, delta and the button down and up flags describe that one frame.
 */
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/util/log.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

class InputTest : public EngineTest {
 protected:
  // Reads the first touch, so it is meant for frames in which a touch exists; asking for a missing
  // one logs an error.
  static TouchPhase Phase() { return Input::GetTouch(0).phase; }
};

TEST_F(InputTest, DownAndUpQueuedTogetherGiveABeganFrameThenAnEndedFrame) {
  Input::QueueTouch(TouchPhase::Began, {100, 200});
  // Both events are queued before any frame runs. They still take two frames, so a quick tap is
  // seen as a press and then a release.
  Input::QueueTouch(TouchPhase::Ended, {110, 205});
  EXPECT_EQ(Input::touchCount(), 0) << "queued events wait for the frame";

  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{110, 205}));
  // Measured from the previous frame's position: 110 - 100 and 205 - 200.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 5}));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  RunFrames(1);
  // An ended touch is reported for one frame and is then gone, along with the button up flag.
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{110, 205, 0})) << "the last position stays";
}

TEST_F(InputTest, HeldTouchIsStationaryAndMovesOfOneFrameMergeButNeverSwallowTheEnd) {
  Input::QueueTouch(TouchPhase::Began, {0, 0});
  RunFrames(1);

  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
  EXPECT_TRUE(Input::GetMouseButton(0));

  Input::QueueTouch(TouchPhase::Moved, {10, 0});
  Input::QueueTouch(TouchPhase::Moved, {30, 40});
  Input::QueueTouch(TouchPhase::Ended, {30, 40});
  // Four events take three frames: the two moves merge into one, then the end and the new touch
  // get a frame each.
  Input::QueueTouch(TouchPhase::Began, {500, 500});
  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 40}));
  // The last move gives the position, and the delta runs from the previous frame's {0, 0}, not
  // from the merged {10, 0}.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, 40}));

  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  // The finger lifted where the last move had left it, so the end brings no further movement.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{500, 500}));
  EXPECT_EQ(Input::queuedCount(), 0u);
}

TEST_F(InputTest, AMoveBackToTheSameSpotIsStationary) {
  Input::QueueTouch(TouchPhase::Began, {5, 5});
  RunFrames(1);
  Input::QueueTouch(TouchPhase::Moved, {9, 9});
  // Only the net movement of the frame counts: 5 to 9 and back to 5 is zero, so two Moved events
  // still give Stationary.
  Input::QueueTouch(TouchPhase::Moved, {5, 5});
  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
}

TEST_F(InputTest, StrayEventsAreDroppedAndASecondDownCancelsTheHeldTouch) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  Input::QueueTouch(TouchPhase::Moved, {1, 1});
  // With no touch held, both events are dropped in the same frame, each with its own warning.
  Input::QueueTouch(TouchPhase::Ended, {1, 1});
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "without a touch down"), 2);

  Input::QueueTouch(TouchPhase::Began, {1, 1});
  RunFrames(1);
  // The held touch never received an Ended. It is reported as Canceled, which also releases the
  // button, and the new touch waits one frame for its Began.
  Input::QueueTouch(TouchPhase::Began, {2, 2});
  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  RunFrames(1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{2, 2}));
}

TEST_F(InputTest, OnlyButtonZeroIsTheTouchAndAMissingTouchIsAnError) {
  Input::QueueTouch(TouchPhase::Began, {1, 1});
  RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(2));

  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // One touch is held, so index 1 is out of range. The call logs an error and returns instead of
  // throwing.
  Input::GetTouch(1);
  EXPECT_EQ(capture.Count(Log::Level::Error, "GetTouch"), 1);
}

} // namespace
} // namespace engine::testing
