/*
 * Checks a singleton base that finds an existing component but does not create one. A successful
 * lookup is cached per type, while a miss is not, so the next read searches again. Once something
 * is cached, even its destruction does not start a new search; only a process reset does.
 */
#include <gtest/gtest.h>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/static_reset.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

// Each class passes itself to the base template, which gives it a cache of its own.
class Manager final : public VelmoUtils::SingletonMono<Manager> {};
class OtherManager final : public VelmoUtils::SingletonMono<OtherManager> {};

using SingletonMonoTest = engine::testing::EngineTest;

TEST_F(SingletonMonoTest, AMissIsNotRememberedAndNothingIsCreated) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>(true).size(), 0u);

  // An inactive manager is not found; once switched on, the next read finds it.
  engine::GameObject* object = engine::GameObject::Create("manager");
  object->SetActive(false);
  Manager* manager = object->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);
  object->SetActive(true);
  EXPECT_EQ(Manager::Instance(), manager);

  // Per type: another manager's cache is untouched.
  EXPECT_EQ(OtherManager::Instance(), nullptr);
}

// After the cached manager is destroyed, Instance returns null although "second" is alive. Reading
// again after two frames checks that this does not depend on the freed object's memory.
TEST_F(SingletonMonoTest, TheCacheIsNeverSearchedAgainAndReportsItsDestruction) {
  Manager* first = engine::GameObject::Create("first")->AddComponent<Manager>();
  ASSERT_EQ(Manager::Instance(), first);
  engine::GameObject::Create("second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);

  engine::Object::Destroy(first->gameObject());
  EXPECT_EQ(Manager::Instance(), nullptr);
  RunFrames(2);  // the first manager's memory is gone now
  EXPECT_EQ(Manager::Instance(), nullptr) << "the live second manager must not be picked up";
}

// Without the reset, the cache would still refer to the old manager and the new one would not be
// found.
TEST_F(SingletonMonoTest, AProcessResetClearsTheCache) {
  engine::GameObject::Create("old")->AddComponent<Manager>();
  ASSERT_NE(Manager::Instance(), nullptr);
  engine::ResetProcessState();

  Manager* fresh = engine::GameObject::Create("new")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), fresh);
}

} // namespace
} // namespace framework_test
