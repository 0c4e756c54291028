/*
 * Checks two object pools that share one template but follow different contracts. The pool behind
 * StarPool fills itself when it wakes, hands out copies already switched on and reset under the
 * requested parent, and takes them back through RecyclePoolObject. The other, ObjectPool, makes
 * its copies when initPool is called and hands them out still switched off, leaving activation to
 * the caller. They also disagree on what a free copy is: the first looks at the copy's own active
 * flag, the second at whether it is active in the hierarchy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/log.hpp"
#include "framework/pools/object_pool.hpp"
#include "framework/pools/velmo_object_pool.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The pool passes itself as the template argument, so the singleton lookup SingletonMono<StarPool>
// finds this very type.
class StarPool final : public VelmoUtils::ObjectPool<StarPool> {};

// Each copy brings a child of its own. Child counts in the tests cover direct children, so five
// copies under a parent count as 5, not 10.
const engine::Prefab kStar("star", [](GameObject& root) { GameObject::Create("sparkle", root.transform()); });

// Positions pass through parent transforms in float arithmetic, so they are compared with a small
// tolerance instead of exactly.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class VelmoObjectPoolTest : public engine::testing::EngineTest {
 protected:
  // Fields are set before the pool wakes, as the scene builder does.
  static StarPool* MakePool(engine::Prefab prefab, engine::Transform* spawnParent = nullptr) {
    GameObject* object = GameObject::Create("star pool");
    // Adding a component to a switched-off object does not wake it. The final SetActive(true)
    // does, and the pool fills inside that call, so tests can inspect it without running a frame.
    object->SetActive(false);
    StarPool* pool = object->AddComponent<StarPool>();
    pool->poolPref = std::move(prefab);
    pool->spwanParent = spawnParent;
    object->SetActive(true);
    return pool;
  }
};

TEST_F(VelmoObjectPoolTest, AFreshPoolHoldsFiveIdleCopiesUnderItsSpawnParent) {
  StarPool* pool = MakePool(kStar);
  EXPECT_EQ(VelmoUtils::SingletonMono<StarPool>::Instance(), pool);
  engine::Transform* home = pool->transform();
  ASSERT_EQ(home->childCount(), 5u);
  ASSERT_EQ(pool->poolSet.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    GameObject* copy = home->GetChild(i)->gameObject();
    EXPECT_EQ(copy->name(), "star");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(pool->poolSet[i] == copy);
  }

  GameObject* elsewhere = GameObject::Create("elsewhere");
  // With a spawn parent given, the copies go there and the pool's own transform stays empty.
  StarPool* parented = MakePool(kStar, elsewhere->transform());
  EXPECT_EQ(elsewhere->transform()->childCount(), 5u);
  EXPECT_EQ(parented->transform()->childCount(), 0u);
}

TEST_F(VelmoObjectPoolTest, HandsOutTheFirstIdleCopyInCreationOrderAndGrowsWithoutBound) {
  StarPool* pool = MakePool(kStar);
  GameObject* user = GameObject::Create("user");
  std::vector<GameObject*> taken;
  // Six requests against five copies: the last finds none idle, so the pool makes a sixth and
  // appends it to poolSet.
  for (int i = 0; i < 6; ++i) taken.push_back(pool->GetPoolObject(user->transform()));
  EXPECT_EQ(pool->poolSet.size(), 6u);
  EXPECT_TRUE(pool->poolSet[5] == taken[5]);
  for (GameObject* copy : taken) EXPECT_TRUE(copy->activeSelf());

  // Copy 4 is returned before copy 2, yet copy 2 comes out next. The search follows the order of
  // poolSet, not the order of recycling.
  pool->RecyclePoolObject(taken[4]);
  pool->RecyclePoolObject(taken[2]);
  EXPECT_EQ(pool->GetPoolObject(user->transform()), taken[2]);

  // Idle means the copy's own flag: under a switched-off parent it is still in use, and one
  // switched off by its user without recycling is handed out again.
  user->SetActive(false);
  // Copies 0, 1, 2, 3 and 5 are invisible under the switched-off user but keep their own flag on,
  // which leaves copy 4 as the one idle entry.
  EXPECT_EQ(pool->GetPoolObject(nullptr), taken[4]);
  taken[0]->SetActive(false);
  EXPECT_EQ(pool->GetPoolObject(nullptr), taken[0]);
  EXPECT_EQ(pool->poolSet.size(), 6u);
}

TEST_F(VelmoObjectPoolTest, AHandedOutCopyIsResetUnderItsNewParent) {
  StarPool* pool = MakePool(kStar);
  GameObject* parent = GameObject::Create("scaled parent");
  parent->transform()->SetLocalPosition({5.0f, -3.0f, 0.0f});
  parent->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});

  GameObject* copy = pool->GetPoolObject(nullptr);
  // The copy is given an odd position and scale so that the reset can be seen. Being the first
  // entry of poolSet, it is also the one the next request returns.
  copy->transform()->SetLocalPosition({7.0f, 8.0f, 0.0f});
  copy->transform()->SetLocalScale({3.0f, 0.5f, 1.0f});
  pool->RecyclePoolObject(copy);

  ASSERT_EQ(pool->GetPoolObject(parent->transform()), copy);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  ExpectNear(copy->transform()->localPosition(), Vector3::zero());
  ExpectNear(copy->transform()->localScale(), Vector3::one());
  // With local position zero, the copy sits exactly where its parent is.
  ExpectNear(copy->transform()->position(), {5.0f, -3.0f, 0.0f});

  // No parent: the scene root.
  GameObject* rootCopy = pool->GetPoolObject(nullptr);
  EXPECT_EQ(rootCopy->transform()->parent(), nullptr);
}

TEST_F(VelmoObjectPoolTest, RecyclingKeepsTheWorldPositionAndIgnoresForeignObjects) {
  GameObject* spawn = GameObject::Create("spawn");
  spawn->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
  StarPool* pool = MakePool(kStar, spawn->transform());
  GameObject* user = GameObject::Create("user");
  user->transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});

  GameObject* copy = pool->GetPoolObject(user->transform());
  copy->transform()->SetLocalPosition({1.0f, 1.0f, 0.0f});
  pool->RecyclePoolObject(copy);
  EXPECT_EQ(copy->transform()->parent(), spawn->transform());
  EXPECT_FALSE(copy->activeSelf());
  // User at (3, 4) plus local (1, 1) gives world (4, 5). Moving under the spawn parent at (10, 0)
  // keeps that, so the local position becomes (-6, 5).
  ExpectNear(copy->transform()->position(), {4.0f, 5.0f, 0.0f});

  // Recycling it again only moves and switches it off again.
  pool->RecyclePoolObject(copy);
  EXPECT_FALSE(copy->activeSelf());
  ExpectNear(copy->transform()->position(), {4.0f, 5.0f, 0.0f});

  // An object the pool did not make, or null, is left alone: it is neither switched off nor moved.
  GameObject* foreign = GameObject::Create("foreign", user->transform());
  pool->RecyclePoolObject(foreign);
  pool->RecyclePoolObject(nullptr);
  EXPECT_TRUE(foreign->activeSelf());
  EXPECT_EQ(foreign->transform()->parent(), user->transform());
}

TEST_F(VelmoObjectPoolTest, DestroyingThePoolDestroysEveryCopyIncludingThoseInUse) {
  StarPool* pool = MakePool(kStar);
  GameObject* user = GameObject::Create("user");
  engine::Ref<GameObject> inUse = pool->GetPoolObject(user->transform());
  // The request above took the first entry, so the last one is still idle.
  engine::Ref<GameObject> idle = pool->poolSet.back();
  ASSERT_FALSE(idle->activeSelf());

  // The copy in use hangs under user, so destroying the pool's hierarchy alone would not reach it.
  // The pool has to destroy its copies itself, and the frame below lets that take effect.
  engine::Object::Destroy(pool->gameObject());
  RunFrames(1);
  EXPECT_TRUE(inUse.IsDestroyed());
  EXPECT_TRUE(idle.IsDestroyed());
  EXPECT_EQ(user->transform()->childCount(), 0u);
}

TEST_F(VelmoObjectPoolTest, AnEmptyTemplateMakesNoCopiesAndTheEngineReportsIt) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  StarPool* pool = MakePool(engine::Prefab());
  EXPECT_TRUE(pool->poolSet.empty());
  // The failed fill reports a single error, not one for each of five copies. A later request then
  // gives null, which callers must expect.
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "Instantiate failed"), 1);
  EXPECT_EQ(pool->GetPoolObject(nullptr), nullptr);
}

class LegacyObjectPoolTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pool sits under holder so that each placement has a different parent to check: holder
    // for Sibling, the pool for Child, custom for Custom.
    holder = GameObject::Create("holder");
    custom = GameObject::Create("custom");
    pool = GameObject::Create("pool", holder->transform())->AddComponent<ObjectPool>();
    pool->pooledObject = kStar;
  }

  GameObject* holder = nullptr;
  GameObject* custom = nullptr;
  ObjectPool* pool = nullptr;
};

TEST_F(LegacyObjectPoolTest, InitPoolPlacesSwitchedOffCopiesByInitType) {
  struct Case {
    InitType type;
    const char* expectedParent;  // nullptr: the scene root
  };
  for (const Case& c : {Case{InitType::Root, nullptr}, Case{InitType::Sibling, "holder"}, Case{InitType::Child, "pool"},
                        Case{InitType::Custom, "custom"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    pool->initType = c.type;
    // Set in every case, so the other placements also show that they ignore it.
    pool->parentTransform = custom->transform();
    pool->pooledAmount = 3;
    pool->initPool();
    // The same pool is initialised four times and the list holds 3 each time, so initPool starts
    // the list afresh instead of adding to it.
    ASSERT_EQ(pool->pooledObjectLst.size(), 3u);
    for (const auto& copy : pool->pooledObjectLst) {
      EXPECT_EQ(copy->name(), "star");
      EXPECT_FALSE(copy->activeSelf());
      engine::Transform* parent = copy->transform()->parent();
      if (c.expectedParent == nullptr) {
        EXPECT_EQ(parent, nullptr);
      } else {
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->gameObject()->name(), c.expectedParent);
      }
    }
  }
}

TEST_F(LegacyObjectPoolTest, GetPooledObjectReusesInactiveCopiesAndGrowsOnlyWhenAllowed) {
  pool->pooledAmount = 2;
  pool->initPool();
  GameObject* first = pool->GetPooledObject();
  EXPECT_TRUE(pool->pooledObjectLst[0] == first);
  // GetPooledObject does not mark a copy as taken. Until the caller switches it on, the next call
  // would return the same one.
  first->SetActive(true);
  GameObject* second = pool->GetPooledObject();
  EXPECT_TRUE(pool->pooledObjectLst[1] == second);
  second->SetActive(true);

  GameObject* grown = pool->GetPooledObject();
  ASSERT_NE(grown, nullptr);
  EXPECT_FALSE(grown->activeSelf()) << "handed out still off; the caller switches it on";
  EXPECT_EQ(pool->pooledObjectLst.size(), 3u);
  grown->SetActive(true);

  pool->willGrow = false;
  // All three copies are active and growth is off, so the result is null.
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
  EXPECT_EQ(pool->pooledObjectLst.size(), 3u);

  // Free means not active in the hierarchy: a switched-off parent frees all its copies.
  pool->gameObject()->SetActive(false);
  // The own flag of first is still on here, yet it counts as free.
  EXPECT_EQ(pool->GetPooledObject(), first);
}

TEST_F(LegacyObjectPoolTest, AMissingOrUnknownPlacementGivesNoCopyAndAnErrorLine) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  pool->initType = InitType::Custom;
  EXPECT_EQ(pool->initOneMore(), nullptr);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "missing parenttransform within custom init type !!!"), 1);
  // Copies that could not be made are not stored, so the list stays empty instead of holding
  // nulls.
  pool->initPool();
  EXPECT_TRUE(pool->pooledObjectLst.empty());

  // A value outside the handled placements gives null and its own error line.
  pool->initType = static_cast<InitType>(7);
  EXPECT_EQ(pool->initOneMore(), nullptr);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "whatttttttt !!!"), 1);
  EXPECT_EQ(holder->transform()->childCount(), 1u) << "only the pool object itself";
}

} // namespace
} // namespace framework_test
