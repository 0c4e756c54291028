/*
 * Checks scene loading mainly by the order of lifecycle calls it causes. Two small scenes are
 * registered as functions that create an object with a Recorder, and the recorders write into one
 * shared journal that the tests compare. A load outside the frame loop takes effect at once, one
 * asked for during a frame waits until its end, and an async one moves on as frames run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/recorder.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class SceneTest : public EngineTest {
 protected:
  std::vector<std::string> journal;
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::RegisterScene("first", [this] { GameObject::Create("one")->AddComponent<Recorder>(&journal); });
    SceneManager::RegisterScene("second", [this] { GameObject::Create("two")->AddComponent<Recorder>(&journal); });
  }
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsPersistentObjects) {
  SceneManager::LoadScene("first");
  GameObject* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Recorder>(&journal);
  SceneManager::DontDestroyOnLoad(keeper);
  RunFrames(1);
  // Drops the start-up calls, so the journal below shows just the switch.
  journal.clear();

  SceneManager::LoadScene("second");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
  // The old scene is torn down before the new one wakes. There is no two.Start because no frame
  // has run since, and no entry from keeper because the switch left it alone.
  EXPECT_THAT(journal, ElementsAre("one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"));
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(SceneTest, LoadInsideAFrameSwitchesAtItsEnd) {
  class Loader : public Component {
   protected:
    void Update() override { SceneManager::LoadScene("second"); }
  };
  SceneManager::LoadScene("first");
  GameObject::Create("loader")->AddComponent<Loader>();
  journal.clear();
  RunFrames(1);
  // The loader asks in its Update, yet the old scene still gets its LateUpdate before it goes.
  EXPECT_THAT(journal, ElementsAre("one.Start", "one.Update", "one.LateUpdate", "one.OnDisable", "one.OnDestroy",
                                   "two.Awake", "two.OnEnable"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadScene("first");
  auto op = SceneManager::LoadSceneAsync("second");
  op->SetAllowSceneActivation(false);
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    RunFrames(1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // Without permission to activate, progress stops at 0.9 however many frames pass, and the old
  // scene stays active.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");

  op->SetAllowSceneActivation(true);
  RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
  // The level clock starts again with the new scene.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  SceneManager::LoadScene("first");
  SceneManager::LoadScene("nowhere");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
  // An unknown name gives an operation that is already done, so a caller waiting for it does not
  // hang.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("nowhere")->isDone());
  EXPECT_EQ(capture.Count(Log::Level::Error, "nowhere"), 2);
}

} // namespace
} // namespace engine::testing
