/*
 * Fills the process-wide state, resets it and compares readings taken before, during and after.
 * Read collects the state into one Reading, and Witness takes the same reading from its teardown
 * hook through gSeen. For the order of the resets, probes registered at several steps write their
 * names through gSteps. Both pointers lead to locals of a test and are cleared once used, so other
 * resets record nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/random.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Used only as a key: Read and UseEverything reach the same per-type int because they name the
// same tag.
struct CounterTag {};

// What the process holds at one moment.
struct Reading {
  std::int64_t frame = 0;
  int coins = 0;
  bool prefsOnFile = false;
  bool sceneKnown = false;
  bool templateKnown = false;
  int targetFrameRate = 0;
  std::uint32_t seed = 0;
  std::int64_t wallMillis = 0;
  int perType = 0;
  std::size_t tweens = 0;
  std::size_t routines = 0;
  // Compares all fields, so a field added here is covered as soon as Read fills it.
  bool operator==(const Reading&) const = default;
};

// GoogleTest finds this by argument lookup and prints named values when a comparison fails, so it
// must stay in the namespace of Reading.
void PrintTo(const Reading& r, std::ostream* out) {
  *out << "{frame " << r.frame << ", coins " << r.coins << ", on file " << r.prefsOnFile << ", scene "
       << r.sceneKnown << ", template " << r.templateKnown << ", fps " << r.targetFrameRate << ", seed " << r.seed
       << ", wall ms " << r.wallMillis << ", per-type " << r.perType << ", tweens " << r.tweens << ", routines "
       << r.routines << "}";
}

Reading Read() {
  // Designated initializers have to keep the order in which the fields are declared.
  return {.frame = Time::frameCount(),
          .coins = PlayerPrefs::GetInt("coins"),
          .prefsOnFile = !PlayerPrefs::FilePath().empty(),
          .sceneKnown = SceneManager::HasScene("level"),
          .templateKnown = Prefabs::Has("Prefabs/Bubble"),
          .targetFrameRate = Application::targetFrameRate(),
          .seed = Random::seed(),
          .wallMillis = WallClock::UnixMillis(),
          .perType = ProcessStatic<CounterTag, int>(),
          .tweens = TweenManager::ActiveCount(),
          .routines = RoutineScheduler::Count()};
}

Reading* gSeen = nullptr;

// Reads the process from its teardown hook, as game code does when it saves or unsubscribes.
class Witness final : public Component {
 protected:
  void OnDestroy() override {
    // Every Witness overwrites the reading, so the test sees what the last hook saw, in whichever
    // scene its object was.
    if (gSeen != nullptr) *gSeen = Read();
  }
};

// Never finishes, so the scheduler still holds it when the reset comes. The wait in each round is
// what lets a frame end.
Routine Forever() {
  for (;;) co_await NextFrame{};
}

class StaticResetTest : public EngineTest {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("static_reset_test_" + std::to_string(::getpid()));

  void TearDown() override {
    // The reading it points to was a local of the finished test, so the pointer is cleared before
    // the base class can tear down objects.
    gSeen = nullptr;
    EngineTest::TearDown();
    fs::remove_all(dir);
  }

  // Touches every piece the reset puts back, with an object in each scene to tear down.
  void UseEverything() {
    PlayerPrefs::Open(dir / "prefs.json");
    PlayerPrefs::SetInt("coins", 7);
    SceneManager::RegisterScene("level", [] {});
    Prefabs::Register("Prefabs/Bubble", Prefab("Bubble", [](GameObject&) {}));
    Application::SetTargetFrameRate(30);
    Random::InitState(5);
    // A clock set by hand gives the same time in both readings; the system clock could move
    // between them and break the comparison.
    WallClock::Set(std::make_shared<ManualClock>(1'000'000));
    ProcessStatic<CounterTag, int>() = 3;
    // Long enough to be still active after the three frames below.
    tween::Value<float>(0.0f, 1.0f, 10.0f, [](float) {});
    RoutineScheduler::Start(nullptr, Forever());
    GameObject::Create("here")->AddComponent<Witness>();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Witness>();
    // One object stays in the active scene and this one moves to the persistent scene, so the
    // reset has to tear down both.
    SceneManager::DontDestroyOnLoad(kept);
    RunFrames(3);
  }
};

TEST_F(StaticResetTest, TeardownHooksRunWhileEverythingElseStillHolds) {
  UseEverything();
  const Reading before = Read();
  // These checks make sure that there is something to lose, or the comparison at the end would
  // prove little.
  ASSERT_EQ(before.frame, 3);
  ASSERT_TRUE(before.prefsOnFile);
  ASSERT_EQ(before.tweens, 1u);
  ASSERT_EQ(before.routines, 1u);
  // Starts with frame 0, so a hook that never ran would not match the 3 frames in before.
  Reading seen;
  gSeen = &seen;
  ResetProcessState();
  EXPECT_EQ(seen, before);
}

TEST_F(StaticResetTest, LeavesTheStateOfANewProcess) {
  UseEverything();
  ResetProcessState();

  const Reading after = Read();
  EXPECT_EQ(after.frame, 0);
  EXPECT_EQ(after.coins, 0);
  EXPECT_FALSE(after.prefsOnFile);  // an in-memory store, as at start-up
  EXPECT_FALSE(after.sceneKnown);
  EXPECT_FALSE(after.templateKnown);
  EXPECT_EQ(after.targetFrameRate, -1);
  EXPECT_EQ(after.seed, 0u);
  // The clock set by hand stood at 1'000'000, far below this limit.
  EXPECT_GT(after.wallMillis, 1'500'000'000'000);  // the system clock again
  EXPECT_EQ(after.perType, 0);
  EXPECT_EQ(after.tweens, 0u);
  EXPECT_EQ(after.routines, 0u);
  EXPECT_FALSE(Time::inFrame());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
  EXPECT_EQ(World::Get().persistentScene().rootCount(), 0u);
  EXPECT_TRUE(fs::exists(dir / "prefs.json"));  // the file is left as it was, only let go
}

std::vector<std::string>* gSteps = nullptr;

// Does nothing unless a test is listening, as the probes also run in resets that belong to other
// tests.
void Note(std::string what) {
  if (gSteps != nullptr) gSteps->push_back(std::move(what));
}

// Registrations last for the process, so they are made once however often the test runs.
void RegisterProbesOnce() {
  // The initializer of a local static runs once per process. The probes are added in another order
  // than the one expected of them: wall clock comes first here and last in the walk.
  static const bool registered = [] {
    RegisterStaticReset(ResetStep::WallClock, [] { Note("wall clock"); });
    RegisterStaticReset(ResetStep::Log, [] { Note("log"); });
    RegisterStaticReset(ResetStep::PerType, [] { Note("per-type a"); });
    // The inner static adds its probe during the first walk only. Tweens come after objects, so
    // the walk under way still reaches it, and later walks find it already registered.
    RegisterStaticReset(ResetStep::Objects, [] {
      Note("objects");
      // A state first reached by a teardown hook registers in the middle of the walk.
      static const bool late = (RegisterStaticReset(ResetStep::Tweens, [] { Note("reached during the walk"); }), true);
      (void)late;
    });
    RegisterStaticReset(ResetStep::PerType, [] { Note("per-type b"); });
    return true;
  }();
  (void)registered;
}

TEST_F(StaticResetTest, ResetsRunStepByStepWhateverTheOrderTheyWereAddedIn) {
  RegisterProbesOnce();
  std::vector<std::string> steps;
  gSteps = &steps;
  ResetProcessState();
  // Cleared while the vector still exists, so no later reset writes to a dead local.
  gSteps = nullptr;
  // The two per-type probes share a step and keep the order in which they were registered.
  EXPECT_THAT(steps, ElementsAre("objects", "reached during the walk", "per-type a", "per-type b", "log", "wall clock"));
}

} // namespace
} // namespace engine::testing
