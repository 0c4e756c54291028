/*
 * Checks movement along straight and cubic Bezier paths at two levels. The geometry tests build a
 * path directly and ask for its length and for points by distance covered. The others let a tween
 * drive a transform along a path while the test steps the frame loop. A frame is a sixtieth of a
 * second, so the times given in seconds translate into frame counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

// The cubic Bezier point, written out independently of the path.
Vector3 Bezier(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p3, float t) {
  // The four weights add up to 1; at t = 0 just p0 counts and at t = 1 just p3, so the curve meets
  // its end points but not its controls.
  float u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

class TweenPathTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mover = GameObject::Create("mover")->transform();
  }
  Transform* mover = nullptr;
};

TEST_F(TweenPathTest, AStraightPathRunsAtOneSpeedThroughItsCorners) {
  // 3 units along x, then 4 along y: the distance covered is x + y.
  Tween* tween = tween::DOPath(mover, {{3, 0, 0}, {3, 4, 0}}, 7.0f)->SetSpeedBased()->SetEase(Ease::Linear);
  // Stops one frame short of the end at frame 60, which is checked exactly below. Frame 30 expects
  // 3.5 units covered, which is the point (3, 0.5).
  for (int frame = 1; frame < 60; ++frame) {
    RunFrames(1);
    Vector3 p = mover->position();
    ASSERT_NEAR(p.x + p.y, 7.0f * frame / 60.0f, 1e-3f) << "frame " << frame;
    // Rules out a cut corner: until x has reached 3, y must still be 0.
    ASSERT_TRUE(p.y == 0.0f || p.x == 3.0f) << p;
  }
  EXPECT_FLOAT_EQ(tween->duration(), 1.0f);
  RunFrames(1);
  EXPECT_EQ(mover->position(), (Vector3{3, 4, 0}));
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenPathTest, StartsWhereTheObjectIsWhenItStarts) {
  Tween* tween = tween::DOPath(mover, {{3, 0, 0}, {3, 4, 0}}, 6.0f)->SetSpeedBased()->SetDelay(0.5f);
  RunFrames(10);
  // The half-second delay lasts 30 frames, so this move comes before the start and the path is
  // measured from (1,0,0). Measured from the origin it would take 7/6 of a second.
  mover->SetPosition({1, 0, 0});
  RunFrames(20);
  ExpectNear(mover->position(), {1, 0, 0});
  EXPECT_FLOAT_EQ(tween->duration(), 1.0f);  // 2 + 4 units at 6 a second
}

TEST(TweenPathGeometry, BezierSegmentsTakeEndThenControls) {
  // Controls a third and two thirds of the way make a straight segment travelled evenly.
  TweenPath straight({0, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}}, PathType::CubicBezier);
  // Evenly spaced controls reduce the cubic to x = 3t, so the distance covered and x agree along
  // the segment.
  EXPECT_NEAR(straight.length(), 3.0, 1e-5);
  ExpectNear(straight.PointAt(1.5), {1.5f, 0, 0});
  ExpectNear(straight.PointAt(1.0), {1, 0, 0});
}

TEST(TweenPathGeometry, CurvedSegmentsPassTheirEndPoints) {
  const Vector3 start{0, 0, 0};
  const Vector3 end1{2, 0, 0}, c11{0, 2, 0}, c12{2, 2, 0};
  // The second curve is the first one shifted by 2 in x and mirrored in y, which gives both the
  // same length and makes end1 the halfway point.
  const Vector3 end2{4, 0, 0}, c21{2, -2, 0}, c22{4, -2, 0};
  TweenPath path(start, {end1, c11, c12, end2, c21, c22}, PathType::CubicBezier);

  // Measured finely, for comparison with the path's ten pieces a segment.
  double fine = 0.0;
  for (int i = 0; i < 1000; ++i) {
    fine += Vector3::Distance(Bezier(start, c11, c12, end1, i / 1000.0f), Bezier(start, c11, c12, end1, (i + 1) / 1000.0f));
  }
  EXPECT_NEAR(path.length(), 2 * fine, 0.01 * fine);
  EXPECT_LE(path.length(), 2 * fine + 1e-6);  // chords never exceed the curve

  EXPECT_EQ(path.PointAt(0.0), start);
  ExpectNear(path.PointAt(path.length() / 2), end1);  // both segments have the same length
  EXPECT_EQ(path.PointAt(path.length()), end2);
  // A distance past the end is held at the end point.
  EXPECT_EQ(path.PointAt(path.length() * 2), end2);
  // The halfway point of a symmetric segment is its middle.
  ExpectNear(path.PointAt(path.length() / 4), Bezier(start, c11, c12, end1, 0.5f), 1e-3f);
}

TEST(TweenPathGeometry, ReportsBezierPointsThatDoNotFillAGroup) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // Four points make one full group and one left over; the leftover (9,9,0) is reported and
  // dropped, so the path ends at (3,0,0).
  TweenPath path({0, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {9, 9, 0}}, PathType::CubicBezier);
  EXPECT_EQ(capture.Count(Log::Level::Error, "in threes"), 1);
  EXPECT_EQ(path.PointAt(path.length()), (Vector3{3, 0, 0}));
  // A plain TEST has no fixture to restore shared state, so the switch is set back here.
  Log::SetStderrEnabled(true);
}

TEST_F(TweenPathTest, ATweenedBezierPathPassesItsEndPoints) {
  std::vector<Vector3> points = {{2, 0, 0}, {0, 2, 0}, {2, 2, 0}, {4, 0, 0}, {2, -2, 0}, {4, -2, 0}};
  Tween* tween = tween::DOPath(mover, points, 1.0f, PathType::CubicBezier)->SetEase(Ease::Linear);
  float nearestToMiddle = 100.0f;
  Vector3 previous = mover->position();
  float longestStep = 0.0f;
  while (tween->IsActive()) {
    RunFrames(1);
    Vector3 p = mover->position();
    nearestToMiddle = std::min(nearestToMiddle, Vector3::Distance(p, {2, 0, 0}));
    longestStep = std::max(longestStep, Vector3::Distance(p, previous));
    previous = p;
  }
  // No frame need land on the middle point itself, but since the path passes through it the
  // nearest sample is at most about half a step away.
  EXPECT_LE(nearestToMiddle, longestStep / 2 + 1e-3f);
  EXPECT_EQ(mover->position(), (Vector3{4, 0, 0}));
}

TEST_F(TweenPathTest, LocalPathsMoveInTheParentsSpace) {
  struct Case {
    bool local;
    Vector3 world;
    Vector3 localPosition;
  };
  const Case cases[] = {
      {true, {10, 5, 0}, {0, 5, 0}},
      {false, {0, 5, 0}, {-10, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    Transform* parent = GameObject::Create("parent")->transform();
    // With the parent at x = 10, the point (0,5,0) means world (10,5,0) when taken as local, and
    // local (-10,5,0) when taken as world.
    parent->SetPosition({10, 0, 0});
    Transform* child = GameObject::Create("child", parent)->transform();
    std::vector<Vector3> points = {{0, 5, 0}};
    if (c.local) {
      tween::DOLocalPath(child, points, 0.5f);
    } else {
      tween::DOPath(child, points, 0.5f);
    }
    RunFrames(30);
    ExpectNear(child->position(), c.world);
    ExpectNear(child->localPosition(), c.localPosition);
  }
}

} // namespace
} // namespace engine::testing
