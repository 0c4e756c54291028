/*
 * Checks the sign of 2D angles and how vectors too short to have a direction are handled.
 */
#include "engine/math/vector.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector2Test, SignedAngleIsCounterClockwisePositive) {
  struct Case { Vector2 from, to; float degrees; };
  // From (0, 1) at 90 degrees to (-1, 1) at 135 degrees is a turn of +45.
  const Case cases[] = {
      {{1, 0}, {0, 1}, 90.0f},
      {{1, 0}, {0, -1}, -90.0f},
      {{0, 1}, {-1, 1}, 45.0f},
      {{1, 0}, {1, 0}, 0.0f},
      {{1, 0}, {0, 0}, 0.0f},  // a zero direction has no angle
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.degrees, 1e-4f) << c.from << " -> " << c.to;
  }
}

TEST(Vector3Test, NormalizedOfTinyVectorIsZero) {
  // Too short to normalise, it gives zero instead of a unit vector.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_NEAR(Vector3(3, 4, 0).normalized().magnitude(), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine
