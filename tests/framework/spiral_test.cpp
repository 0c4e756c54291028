/*
 * Checks functions that return spiral paths as lists of points. The planar forms are compared with
 * hand-worked coordinates, and the placed forms lay the same curve between two points in space,
 * with yAxis choosing the plane. A step count of n gives n + 1 points. Degenerate input must still
 * produce finite values.
 */
#include "framework/curves/spiral.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace QORVCurve {
namespace {

using engine::Vector3;

// Leaves room for float sine and cosine, which do not give an exact zero at quarter turns.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what, std::size_t i) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " point " << i;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " point " << i;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what << " point " << i;
}

void ExpectPath(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected, const char* what) {
  // Stops this helper on a size mismatch, before the loop can index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) ExpectNear(actual[i], expected[i], what, i);
}

bool AllFinite(const std::vector<Vector3>& points) {
  for (const Vector3& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

const Vector3 kStart{0, 0, 0};
const Vector3 kEnd{2, 0, 0};
const Vector3 kUp{0, 1, 0};

// Two turns in 8 steps make 90 degrees a step, and the radius grows by 2 / 8 = 0.25. Point 3 is
// therefore at 270 degrees with radius 0.75, which is (0, -0.75), and point 8 lands on the end.
TEST(SpiralTest, ArithmeticSpiralGrowsEvenlyAndIsPlacedAcrossTheLine) {
  ExpectPath(Spiral::arithmeticSpiral(kStart, kEnd, 2.0f, 8),
             {{0, 0}, {0, 0.25f}, {-0.5f, 0}, {0, -0.75f}, {1, 0}, {0, 1.25f}, {-1.5f, 0}, {0, -1.75f}, {2, 0}},
             "planar");
  // y maps onto -yAxis for a yAxis at right angles to the line.
  const std::vector<Vector3> world{{0, 0, 0},     {0, -0.25f, 0}, {-0.5f, 0, 0}, {0, 0.75f, 0}, {1, 0, 0},
                                   {0, -1.25f, 0}, {-1.5f, 0, 0},  {0, 1.75f, 0},  {2, 0, 0}};
  ExpectPath(Spiral::ArithmeticSpiral(kStart, kEnd, 2.0f, 8, kUp, false), world, "world");
  ExpectPath(Spiral::ArithmeticSpiral(kStart, kEnd, 2.0f, 8, kUp, true), Spiral::reverse(world), "reversed");
}

TEST(SpiralTest, PlacedSpiralRunsFromStartToEndAnywhereInSpace) {
  const Vector3 start{1, 2, 3};
  const Vector3 end{-4, 6, 1};
  for (int periods : {1, 3}) {
    for (const auto& path : {Spiral::ArithmeticSpiral(start, end, static_cast<float>(periods), 30, kUp, false),
                             Spiral::LogarithmicSpiral(start, end, 0.3f, static_cast<float>(periods), 30, kUp, false),
                             Spiral::LogarithmicSpiral(start, end, -0.5f, static_cast<float>(periods), 30, kUp, false)}) {
      ASSERT_EQ(path.size(), 31u);
      ExpectNear(path.front(), start, "first", 0);
      ExpectNear(path.back(), end, "last", 30);
    }
  }
}

TEST(SpiralTest, FractionalPeriodsEndOnAWholeTurn) {
  // 1.5 periods: the angles run from pi to 2 pi * 2, so the first point is off the centre.
  const auto planar = Spiral::arithmeticSpiral(kStart, kEnd, 1.5f, 6);
  ASSERT_EQ(planar.size(), 7u);
  // Radius per radian: the line's length of 2 spread over a sweep of 3 pi. The first point is then
  // at -2/3 and the last at 8/3, so the radii differ by 2 but the path does not stop at the end
  // point.
  const float h = 2.0f / (3.0f * 3.1415927f);
  ExpectNear(planar.front(), {-h * 3.1415927f, 0, 0}, "first", 0);
  ExpectNear(planar.back(), {h * 4.0f * 3.1415927f, 0, 0}, "last", 6);
}

TEST(SpiralTest, LogarithmicRadiusGrowsExponentiallyFromTheCentre) {
  const float k = 0.2f;
  const auto planar = Spiral::LogarithmicSpiralNormal(kStart, kEnd, k, 1.0f, 4);
  ASSERT_EQ(planar.size(), 5u);
  const float twoPi = 2.0f * 3.1415927f;
  // Scales the curve so that the radius reaches the line's length, 2, after one turn. Subtracting
  // 1 makes it start at 0, because exp(0) is 1.
  const float a = 2.0f / (std::exp(k * twoPi) - 1.0f);
  for (std::size_t i = 0; i < planar.size(); ++i) {
    const float angle = twoPi / 4.0f * static_cast<float>(i);
    const float r = a * (std::exp(k * angle) - 1.0f);
    ExpectNear(planar[i], {r * std::cos(angle), r * std::sin(angle), 0}, "log", i);
  }
}

TEST(SpiralTest, DegenerateInputsGiveFinitePointsWithoutCrashing) {
  const Vector3 start{1, 1, 0};
  // Start equal to end: every point at start.
  for (const auto& path : {Spiral::ArithmeticSpiral(start, start, 2.0f, 5, kUp, false),
                           Spiral::LogarithmicSpiral(start, start, 0.4f, 2.0f, 5, kUp, false)}) {
    // Step 5 gives six points.
    ExpectPath(path, std::vector<Vector3>(6, start), "start == end");
  }
  // No turn to make, or no growth: finite points, still ending at end for k = 0.
  EXPECT_TRUE(AllFinite(Spiral::ArithmeticSpiral(start, kEnd, 0.0f, 5, kUp, false)));
  EXPECT_TRUE(AllFinite(Spiral::LogarithmicSpiral(start, kEnd, 0.4f, 0.0f, 5, kUp, false)));
  // With k = 0 the exponential stays at 1, so the usual scale would divide by zero.
  const auto flat = Spiral::LogarithmicSpiral(start, kEnd, 0.0f, 2.0f, 5, kUp, false);
  ASSERT_TRUE(AllFinite(flat));
  ExpectNear(flat.back(), kEnd, "k = 0", 5);
  // The exponent reaches 80 x 4 pi, about 1005, far past the point near 88.7 where a float exp
  // overflows.
  EXPECT_TRUE(AllFinite(Spiral::LogarithmicSpiral(start, kEnd, 80.0f, 2.0f, 5, kUp, false)));
  // Step 0 and below.
  ExpectPath(Spiral::ArithmeticSpiral(start, kEnd, 2.0f, 0, kUp, false), {start}, "step 0");
  // A negative step gives an empty list, unlike step 0, which still gives the start.
  EXPECT_TRUE(Spiral::LogarithmicSpiral(start, kEnd, 0.4f, 2.0f, -1, kUp, false).empty());
  EXPECT_TRUE(Spiral::arithmeticSpiral(start, kEnd, 2.0f, -5).empty());
}

// A yAxis parallel to the line has no part at right angles to it, so no sideways direction is left
// and x and z stay 0.
TEST(SpiralTest, YAxisAlongTheLineFlattensTheSpiralOntoIt) {
  const Vector3 start{0, 1, 0};
  const Vector3 end{0, 4, 0};
  for (const Vector3& p : Spiral::ArithmeticSpiral(start, end, 2.0f, 12, kUp, false)) {
    EXPECT_NEAR(p.x, 0.0f, kTolerance);
    EXPECT_NEAR(p.z, 0.0f, kTolerance);
  }
}

} // namespace
} // namespace QORVCurve
