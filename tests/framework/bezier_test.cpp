/*
 * Checks the cubic Bezier helpers against values worked out by hand. The arguments run start, end,
 * p1, p2, so the end comes before the two control points, and a path of step n has n + 1 points,
 * at t = i / n when n is above 0.
 */
#include "framework/curves/bezier.hpp"

#include <gtest/gtest.h>

namespace QORVCurve {
namespace {

using engine::Vector3;

const Vector3 kStart{0, 0, 0};
const Vector3 kEnd{8, 0, 8};
const Vector3 kP1{0, 8, 0};
const Vector3 kP2{8, 8, 0};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(BezierTest, LerpWeighsTheFourPointsByBernsteinTerms) {
  ExpectNear(Bezier::BezierRank3Lerp(kStart, kEnd, kP1, kP2, 0.0f), kStart);
  ExpectNear(Bezier::BezierRank3Lerp(kStart, kEnd, kP1, kP2, 1.0f), kEnd);
  // t = 0.25: weights 27/64, 27/64, 9/64, 1/64 for start, p1, p2, end.
  ExpectNear(Bezier::BezierRank3Lerp(kStart, kEnd, kP1, kP2, 0.25f),
             kP1 * (27.0f / 64) + kP2 * (9.0f / 64) + kEnd * (1.0f / 64));
}

TEST(BezierTest, PathSamplesEvenlyInT) {
  const auto path = Bezier::BezierRank3Path(kStart, kEnd, kP1, kP2, 2);
  ASSERT_EQ(path.size(), 3u);
  ExpectNear(path[0], kStart);
  // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, which gives (32, 48, 8) / 8 = (4, 6, 1).
  ExpectNear(path[1], (kStart + kP1 * 3 + kP2 * 3 + kEnd) / 8);
  ExpectNear(path[2], kEnd);

  const auto fine = Bezier::BezierRank3Path(kStart, kEnd, kP1, kP2, 10);
  ASSERT_EQ(fine.size(), 11u);
  ExpectNear(fine[3], Bezier::BezierRank3Lerp(kStart, kEnd, kP1, kP2, 0.3f));
}

TEST(BezierTest, PathOfStepZeroIsTheStartAndNegativeStepIsEmpty) {
  // With step 0 there is no i / step to take, yet the start comes back exactly, compared here
  // without tolerance.
  const auto single = Bezier::BezierRank3Path(kStart, kEnd, kP1, kP2, 0);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], kStart);
  EXPECT_TRUE(Bezier::BezierRank3Path(kStart, kEnd, kP1, kP2, -1).empty());
  EXPECT_TRUE(Bezier::BezierRank3Path(kStart, kEnd, kP1, kP2, -7).empty());
}

} // namespace
} // namespace QORVCurve
