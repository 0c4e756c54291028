/*
 * Checks a singleton base that always ends up with an instance. Instance returns the stored object
 * if it is alive, otherwise it searches: a single match is adopted, none leads to a new persistent
 * object, and several are all destroyed before a new one is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/util/log.hpp"
#include "framework/singletons/singleton.hpp"
#include "tests/framework/scene_support.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

// The class name matters here, because it becomes the object's name and appears in the error text.
class SafeArea final : public Singleton<SafeArea> {};

using SingletonTest = engine::testing::EngineTest;

// Adoption renames the object but leaves it in its own scene, so it does not become persistent.
TEST_F(SingletonTest, AdoptsTheOnlyInstanceInItsSceneAndNamesIt) {
  SafeArea* placed = engine::GameObject::Create("placed in scene")->AddComponent<SafeArea>();
  EXPECT_EQ(SafeArea::Instance(), placed);
  EXPECT_EQ(placed->gameObject()->name(), "SafeArea");
  EXPECT_FALSE(IsPersistent(placed->gameObject()));
  EXPECT_EQ(SafeArea::Instance(), placed);
}

TEST_F(SingletonTest, CreatesAPersistentObjectWhenNoneExists) {
  engine::SceneManager::RegisterScene("next", [] {});
  SafeArea* created = SafeArea::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->name(), "SafeArea");
  EXPECT_TRUE(IsPersistent(created->gameObject()));

  // The handle can tell whether the object survived the scene change, which a raw pointer could
  // not.
  engine::Ref<SafeArea> handle = created;
  engine::SceneManager::LoadScene("next");
  RunFrames(1);
  EXPECT_TRUE(handle.IsAlive());
  EXPECT_EQ(SafeArea::Instance(), created);
}

TEST_F(SingletonTest, DuplicatesAreAllDestroyedAndReplacedByAFreshInstance) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  std::vector<engine::Ref<engine::GameObject>> copies;
  for (const char* name : {"a", "b", "c"}) {
    copies.emplace_back(engine::GameObject::Create(name));
    copies.back()->AddComponent<SafeArea>();
  }

  SafeArea* instance = SafeArea::Instance();
  EXPECT_EQ(capture.Count(engine::Log::Level::Error,
                          "Class SafeArea exists multiple times in violation of singleton pattern. Destroying all copies"),
            1);
  // The copies count as destroyed as soon as Instance returns, with no frame in between, so the
  // search that follows finds only the new one.
  for (const auto& copy : copies) EXPECT_TRUE(copy.IsDestroyed());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->gameObject()->name(), "SafeArea");
  EXPECT_TRUE(IsPersistent(instance->gameObject()));
  EXPECT_EQ(engine::FindObjectsOfType<SafeArea>().size(), 1u);
}

TEST_F(SingletonTest, ADestroyedInstanceIsResolvedAgainAndAStoredOneIsKept) {
  SafeArea* first = SafeArea::Instance();
  engine::Object::Destroy(first->gameObject());
  RunFrames(1);
  SafeArea* second = SafeArea::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->IsDestroyed());

  // The second instance is still alive, so a new search would find two and destroy both. Getting
  // the stored one back shows that SetInstance bypasses the search.
  SafeArea* stored = engine::GameObject::Create("stored")->AddComponent<SafeArea>();
  SafeArea::SetInstance(stored);
  EXPECT_EQ(SafeArea::Instance(), stored);
  EXPECT_EQ(stored->gameObject()->name(), "stored") << "a stored instance is not renamed";
}

} // namespace
} // namespace framework_test
