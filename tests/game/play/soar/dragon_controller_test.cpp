// The dragon's own motions on a bare Soar scene: the climb's accelerating segments and its
// lean, a track with nothing to climb, and the flight out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "tests/game/play/soar/soar_scene.hpp"

namespace Test_Version::testing {
namespace {

// One step of a 60 frames per second clock, used as the unit of timing tolerance below.
constexpr double kFrame = 1.0 / 60.0;

int SoundCount(const std::string& name) {
  int count = 0;
  for (const engine::SoundRequest& sound : engine::Audio::RecentSounds()) count += sound.name == name ? 1 : 0;
  return count;
}

class DragonControllerTest : public SoarSceneTest {
 protected:
  void SetUp() override {
    SoarSceneTest::SetUp();
    // Initialisation comes first, so that the position set below is the one the tests start from.
    soar->InitializeSoarMode();
    dragon->gameObject()->SetActive(true);
    dragon->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
};

// Inputs less than one degree from 30 or -30 become 20 or -20, as 29.5 and -30.9 show. At a full
// degree away, as with 29 and 31, the angle passes through unchanged.
TEST_F(DragonControllerTest, LeanTurnsOnlyTheUpperNeighboursThirtyDegreesToTwenty) {
  struct Case {
    float angle;
    float lean;
  };
  for (const Case& c : {Case{30.0f, 20.0f}, Case{-30.0f, -20.0f}, Case{29.5f, 20.0f}, Case{-30.9f, -20.0f},
                        Case{29.0f, 29.0f}, Case{31.0f, 31.0f}, Case{0.0f, 0.0f}, Case{90.0f, 90.0f},
                        Case{-90.0f, -90.0f}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(_DragonController::LeanAngle(c.angle), c.lean);
  }
}

TEST_F(DragonControllerTest, SegmentsLastATenthThenShortenAsTheDragonSpeedsUp) {
  // Speeds after each segment: 10 + 8 x 0.1, then + 8.5 / 10.8, then + 9 / 11.587...
  std::vector<double> durations{0.1};
  double speed = 10.0;
  for (int i = 0; i < 3; ++i) {
    // Each speed grows by the last duration times an acceleration of 8, 8.5 and 9, and a segment
    // of one unit then lasts 1 / speed. The third step gives about 12.36, or 0.081 s.
    speed = _DragonController::NextSpeed(static_cast<float>(speed), i, static_cast<float>(durations.back()));
    durations.push_back(1.0 / speed);
  }
  EXPECT_NEAR(durations[1], 1.0 / 10.8, 1e-6);
  EXPECT_NEAR(durations[2], 1.0 / 11.587, 1e-4);

  const std::vector<engine::Vector2> track{{0.0f, 1.0f}, {0.0f, 2.0f}, {0.0f, 3.0f}, {0.0f, 4.0f}};
  engine::Log::Capture log;
  bool done = false;
  const double start = engine::Time::time();
  const engine::RoutineHandle handle = soar->MotionWithTrack(&track, [&done] { done = true; });
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_TRUE(soar->IsMoving());
  EXPECT_EQ(SoundCount("dragon before move"), 1);
  EXPECT_TRUE(dragonStates->IsInState(_DragonController::kIdleToMove));

  std::vector<double> arrivals;
  // Advances one frame at a time and notes when the dragon stands on the next track point. The 2 s
  // limit turns a missed point into a failed size check instead of an endless loop.
  while (arrivals.size() < track.size() && engine::Time::time() - start < 2.0) {
    RunFrames(1);
    const engine::Vector3 at = dragon->transform()->localPosition();
    const engine::Vector2 next = track[arrivals.size()];
    if (std::abs(at.x - next.x) < 1e-5f && std::abs(at.y - next.y) < 1e-5f) arrivals.push_back(engine::Time::time() - start);
  }
  ASSERT_EQ(arrivals.size(), track.size());
  // The last segment's frame ends before the dragon stands up.
  RunFrames(1);
  double expected = _DragonController::kWindUpSeconds;
  for (std::size_t i = 0; i < track.size(); ++i) {
    SCOPED_TRACE(i);
    expected += durations[i];
    // Each wait and each segment ends on a frame boundary.
    EXPECT_NEAR(arrivals[i], expected, 2.0 * kFrame + 1e-6);
    // Arrivals are also compared pairwise, so a delay in one segment cannot hide in the wider
    // tolerance on the running total.
    if (i > 0) {
      EXPECT_LE(arrivals[i] - arrivals[i - 1], durations[i] + kFrame + 1e-6);
    }
  }
  EXPECT_TRUE(done);
  EXPECT_FALSE(soar->IsMoving());
  // One line is logged per segment, so four track points give four.
  EXPECT_EQ(log.Count(engine::Log::Level::Info, "motionSpeed:"), 4);
  EXPECT_EQ(log.Count(engine::Log::Level::Info, "motionSpeed:10.8"), 1);
  EXPECT_TRUE(dragonStates->IsInState(_DragonController::kMoveToIdle));
}

TEST_F(DragonControllerTest, TheDragonLeansTwentyDegreesTowardsAnUpperNeighbourAndStandsUpOnArrival) {
  const engine::Vector2 from = manager->board().getBubbleLocalPosition(4, 5);
  const engine::Vector2 upper = manager->board().getBubbleLocalPosition(3, 5);
  dragon->transform()->SetLocalPosition({from.x, from.y, 0.0f});
  const std::vector<engine::Vector2> track{upper};
  soar->MotionWithTrack(&track, nullptr);
  // Stops 0.05 s into the first segment, which lasts 0.1 s, so the lean is read while the dragon
  // is still climbing.
  RunSeconds(_DragonController::kWindUpSeconds + 0.05);
  const float z = dragon->transform()->localEulerAngles().z;
  // Euler angles may come back as 340 for a lean of -20, so values above 180 are brought below
  // zero before the size is compared.
  EXPECT_NEAR(std::abs(z > 180.0f ? z - 360.0f : z), 20.0f, 1e-3f);
  RunSeconds(0.2);
  EXPECT_FALSE(soar->IsMoving());
  EXPECT_NEAR(dragon->transform()->localEulerAngles().z, 0.0f, 1e-3f);
}

// Both a null pointer and an empty track run the callback inside the call and return a handle that
// is not running. A caller waiting on the climb therefore goes on at once.
TEST_F(DragonControllerTest, NoTrackOrAnEmptyOneCompletesAtOnceWithoutASound) {
  const std::vector<engine::Vector2> empty;
  for (const std::vector<engine::Vector2>* track : {static_cast<const std::vector<engine::Vector2>*>(nullptr), &empty}) {
    SCOPED_TRACE(track == nullptr ? "none" : "empty");
    int done = 0;
    const engine::RoutineHandle handle = soar->MotionWithTrack(track, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(soar->IsMoving());
  }
  EXPECT_EQ(SoundCount("dragon before move"), 0);
}

// The exit has two stages in different spaces: the flight ends at the world origin, while the rise
// is measured in local position. The content object is moved to y = 3 first, so the scene is not
// centred on the origin.
TEST_F(DragonControllerTest, TheExitFliesToTheWorldCentreRisesAndThenOpensTheCave) {
  content->SetPosition({0.0f, 3.0f, 0.0f});
  dragon->transform()->SetLocalPosition({2.0f, -4.0f, 0.0f});
  bool done = false;
  soar->ExitMotion([&done] { done = true; });
  RunSeconds(_DragonController::kExitMoveSeconds + 0.1);
  EXPECT_LT(dragon->transform()->position().magnitude(), 1e-4f);
  // Arriving at the centre does not complete the exit; the callback waits for the pause and the
  // rise.
  EXPECT_FALSE(done);
  // The 0.1 s left over from the first wait serves as the margin for this one.
  RunSeconds(_DragonController::kExitPauseSeconds + _DragonController::kExitRiseSeconds);
  EXPECT_TRUE(done);
  const engine::Vector3 risen = dragon->transform()->localPosition();
  EXPECT_NEAR(risen.x, 0.0f, 1e-4f);
  EXPECT_NEAR(risen.y, _DragonController::kExitRiseY, 1e-4f);
  EXPECT_EQ(SoundCount("dragon scream"), 1);
  EXPECT_TRUE(dragonStates->IsInState(_DragonController::kToCave));
  EXPECT_TRUE(cloudStates->IsInState(_SoarModeManager::kCloudLineOut));
}

} // namespace
} // namespace Test_Version::testing
