#include <gtest/gtest.h>

#include <vector>

#include "engine/raster/frame_pacer.hpp"

namespace engine {
namespace {

// A clock that only moves when the pacer sleeps or the test says so.
struct FakeTime {
  double now = 100.0;
  std::vector<double> sleeps;

  FramePacer Pacer() {
    return FramePacer([this] { return now; },
                      [this](double seconds) {
                        sleeps.push_back(seconds);
                        now += seconds;
                      });
  }
};

TEST(FramePacerTest, WaitsOutTheRestOfTheFrameAndReportsRealTime) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  EXPECT_DOUBLE_EQ(pacer.NextDelta(60), 1.0 / 60.0);  // no previous frame: one frame's length
  EXPECT_TRUE(time.sleeps.empty());

  time.now += 0.005;  // a quick frame
  EXPECT_NEAR(pacer.NextDelta(60), 1.0 / 60.0, 1e-9);
  ASSERT_EQ(time.sleeps.size(), 1u);
  EXPECT_NEAR(time.sleeps[0], 1.0 / 60.0 - 0.005, 1e-9);

  time.now += 0.025;  // a slow frame: no wait, the real length
  EXPECT_NEAR(pacer.NextDelta(60), 0.025, 1e-9);
  EXPECT_EQ(time.sleeps.size(), 1u);

  time.now += 3.0;  // a stall is reported as at most a tenth of a second
  EXPECT_DOUBLE_EQ(pacer.NextDelta(60), FramePacer::kMaxDelta);
}

TEST(FramePacerTest, FollowsTheTargetRateAndSixtyWhenUnset) {
  struct Case {
    int target;
    double frame;
  };
  for (const Case c : {Case{30, 1.0 / 30.0}, Case{120, 1.0 / 120.0}, Case{-1, 1.0 / 60.0}, Case{0, 1.0 / 60.0}}) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.NextDelta(c.target);
    time.now += 0.001;
    EXPECT_NEAR(pacer.NextDelta(c.target), c.frame, 1e-9) << c.target;
    ASSERT_EQ(time.sleeps.size(), 1u) << c.target;
    EXPECT_NEAR(time.sleeps[0], c.frame - 0.001, 1e-9) << c.target;
  }
}

} // namespace
} // namespace engine
