#include <gtest/gtest.h>

#include <cmath>

#include "game/data/model/step_time_curve.hpp"

namespace {

TEST(StepTimeCurveTest, SecondsForACountOfCells) {
  struct Case {
    float step;
    float seconds;
  };
  const Case cases[] = {
      {0.0f, 0.0f},      {1.0f, 0.08541f}, {2.0f, 0.15311f}, {3.0f, 0.21098f}, {4.0f, 0.26235f},
      {5.0f, 0.30902f},  {9.999f, 0.49997f}, {10.0f, 0.5f}, {11.0f, 0.55f},  {20.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(StepTimeCurve::GetStepTime(c.step), c.seconds, 1e-4f) << c.step;
}

// The two branches meet at _x in time and in speed, so a chain never jumps or stalls there.
TEST(StepTimeCurveTest, TheBranchesJoinWithoutAJump) {
  constexpr float h = 1e-3f;
  const float below = StepTimeCurve::GetStepTime(StepTimeCurve::_x - h);
  const float at = StepTimeCurve::GetStepTime(StepTimeCurve::_x);
  EXPECT_NEAR(below, at, 1e-4f);
  // Cells per second just below the join: the accelerating branch has reached _vt.
  EXPECT_NEAR(h / (at - below), StepTimeCurve::_vt, 0.5f);
  // Strictly later for every further cell.
  for (int step = 1; step <= 30; ++step) {
    EXPECT_GT(StepTimeCurve::GetStepTime(static_cast<float>(step)),
              StepTimeCurve::GetStepTime(static_cast<float>(step - 1)))
        << step;
  }
}

} // namespace
