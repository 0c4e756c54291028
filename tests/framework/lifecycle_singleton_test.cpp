/*
 * Drives a self-registering singleton component through scene loads, duplicates and destruction,
 * and checks which instance survives and which notifications run. The hooks of Variant append to
 * one shared journal, so a test can compare the whole sequence at once, including hooks that must
 * stay silent. Scenes are registered first and built when LoadScene runs their builder. Waking
 * shows up straight after a load or a creating read, while starting and destroy handlers need
 * RunFrames before they can be checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/util/log.hpp"
#include "framework/singletons/lifecycle_singleton.hpp"
#include "tests/framework/scene_support.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;

// Notifications of every instance, for the whole test.
std::vector<std::string> journal;

// Each hook writes its own name and its object's name, so a journal line tells both what ran and
// on which object. The using declaration makes PrintLog public here, which lets the trace test
// call it from outside.
class Variant final : public LifecycleSingleton<Variant> {
 public:
  using LifecycleSingleton::PrintLog;

 protected:
  void SingletonAwakened() override { journal.push_back("awakened " + gameObject()->name()); }
  void SingletonStarted() override { journal.push_back("started " + gameObject()->name()); }
  void SingletonDestroyed() override { journal.push_back("destroyed " + gameObject()->name()); }
};

class LifecycleSingletonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal lives at namespace level and outlasts a single test. Without this, lines from an
    // earlier test would break the exact ElementsAre comparisons.
    journal.clear();
  }

  // A scene with one object carrying a Variant, traced or not.
  static void RegisterSceneWithVariant(const std::string& scene, const std::string& object, bool trace = false) {
    // The builder runs later, inside LoadScene, so it captures copies of the name and the flag.
    // PrintTrace is set before the new component wakes, early enough for its Awake line to be
    // traced.
    engine::SceneManager::RegisterScene(scene, [object, trace] {
      engine::GameObject::Create(object)->AddComponent<Variant>()->PrintTrace = trace;
    });
  }
};

TEST_F(LifecycleSingletonTest, AReadBeforeAnyExistsCreatesAnAwakePersistentInstance) {
  Variant* created = Variant::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->name(), "__Variant (Singleton)");
  EXPECT_TRUE(IsPersistent(created->gameObject()));
  EXPECT_TRUE(Variant::IsAwakened());
  EXPECT_FALSE(Variant::IsStarted());
  // Creation by a read wakes the instance inside the call, but starting waits for the frame loop.
  RunFrames(2);
  EXPECT_TRUE(Variant::IsStarted());
  EXPECT_EQ(Variant::Instance(), created);
  EXPECT_THAT(journal, ElementsAre("awakened __Variant (Singleton)", "started __Variant (Singleton)"));
}

TEST_F(LifecycleSingletonTest, AfterTheInstanceIsDestroyedNothingIsFoundOrCreated) {
  Variant* created = Variant::Instance();
  engine::Object::Destroy(created->gameObject());
  // Its destroy handler runs at the end of the frame, but no rival is made before that.
  EXPECT_EQ(Variant::Instance(), nullptr);
  // Between the Destroy call and the end of the frame there is a gap: Instance already gives null
  // while IsDestroyed is still false. Code that needs to know whether an instance is usable has to
  // test the pointer.
  EXPECT_FALSE(Variant::IsDestroyed());
  RunFrames(1);
  EXPECT_TRUE(Variant::IsDestroyed());

  EXPECT_EQ(Variant::Instance(), nullptr);
  EXPECT_TRUE(engine::FindObjectsOfType<Variant>(true).empty()) << "a read after the destruction creates nothing";
  EXPECT_THAT(journal, ElementsAre("awakened __Variant (Singleton)", "destroyed __Variant (Singleton)"));
}

TEST_F(LifecycleSingletonTest, ALaterDuplicateLosesItsComponentAndNotificationsRunOncePerRun) {
  RegisterSceneWithVariant("first", "original");
  RegisterSceneWithVariant("second", "duplicate");
  engine::SceneManager::LoadScene("first");
  RunFrames(1);
  Variant* original = Variant::Instance();
  ASSERT_NE(original, nullptr);
  EXPECT_TRUE(IsPersistent(original->gameObject()));

  // The original is persistent, so it survives this load and is there when the duplicate wakes.
  // The duplicate loses just its component and leaves no journal line.
  engine::SceneManager::LoadScene("second");
  RunFrames(2);
  engine::GameObject* duplicate = engine::GameObject::Find("duplicate");
  ASSERT_NE(duplicate, nullptr) << "the duplicate's object stays";
  EXPECT_EQ(duplicate->GetComponent<Variant>(), nullptr);
  EXPECT_EQ(Variant::Instance(), original);
  EXPECT_THAT(journal, ElementsAre("awakened original", "started original"));

  // Destroying a duplicate is not the instance's destruction.
  engine::Object::Destroy(duplicate);
  RunFrames(1);
  EXPECT_FALSE(Variant::IsDestroyed());
}

TEST_F(LifecycleSingletonTest, AnInstanceFoundBeforeItWokeStaysInItsScene) {
  // A Ref can still be asked about its target after the scene has taken the object away, which a
  // raw pointer could not.
  engine::Ref<Variant> foundEarly;
  engine::SceneManager::RegisterScene("main", [&foundEarly] {
    engine::GameObject::Create("in scene")->AddComponent<Variant>();
    foundEarly = Variant::Instance();  // while the scene is built, before anything wakes
  });
  engine::SceneManager::RegisterScene("other", [] {});
  engine::SceneManager::LoadScene("main");
  ASSERT_TRUE(foundEarly.IsAlive());
  EXPECT_EQ(engine::FindObjectsOfType<Variant>(true).size(), 1u) << "nothing was created";
  EXPECT_FALSE(IsPersistent(foundEarly->gameObject()));
  // No frame has run since the load, so there is an awakened line but no started line.
  EXPECT_THAT(journal, ElementsAre("awakened in scene"));

  // Because the instance was not made persistent, changing scenes destroys it within the LoadScene
  // call, with no extra frame needed.
  engine::SceneManager::LoadScene("other");
  EXPECT_TRUE(foundEarly.IsDestroyed());
  EXPECT_TRUE(Variant::IsDestroyed());
  EXPECT_EQ(Variant::Instance(), nullptr);
}

TEST_F(LifecycleSingletonTest, TraceLinesAreWrittenOnlyWhenAsked) {
  engine::Log::Capture capture;
  RegisterSceneWithVariant("traced", "traced", true);
  RegisterSceneWithVariant("quiet", "quiet", false);
  RegisterSceneWithVariant("traced again", "traced duplicate", true);

  engine::SceneManager::LoadScene("traced");
  RunFrames(1);
  // The flag is read from the duplicate itself: the surviving instance has tracing on, yet this
  // one writes nothing.
  engine::SceneManager::LoadScene("quiet");  // a silent duplicate
  RunFrames(1);
  engine::SceneManager::LoadScene("traced again");
  RunFrames(1);
  // With two arguments, {0} and {1} are replaced and {2} stays in the text as it is.
  Variant::Instance()->PrintLog("{0} of {1} and {2}", {"one", "two"});
  engine::Object::Destroy(Variant::Instance()->gameObject());
  RunFrames(1);

  std::vector<std::string> lines;
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.level, engine::Log::Level::Info);
    lines.push_back(line.text);
  }
  // The leading number counts written lines. The quiet duplicate uses none, so the sequence runs
  // from 1 for Start to 2 for the traced duplicate.
  EXPECT_THAT(lines, ElementsAre("<b>[0][VARIANT] Awake() Singleton with type Variant in the GameObject traced </b>",
                                 "<b>[1][VARIANT] Start() Singleton with type Variant in the GameObject traced </b>",
                                 "<b>[2][VARIANT] Found a duplicated instance of a Singleton with type Variant in "
                                 "the GameObject traced duplicate </b>",
                                 "<b>[3][VARIANT] one of two and {2} </b>",
                                 "<b>[4][VARIANT] Destroy() Singleton with type Variant in the GameObject traced </b>"));
}

} // namespace
} // namespace framework_test
