/*
 * Checks how the effect pools hand out, take back and grow. A pool wakes with idle copies of its
 * template, GetPoolObject activates one under the given parent, and RecyclePoolObject switches it
 * off and puts it back under the pool. poolSet holds idle and busy copies alike, while the pool's
 * child count shows the idle ones as long as busy copies hang elsewhere. Bursts come back through
 * delayed calls, so a test has to let engine time run before it looks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "tests/support/engine_test.hpp"

namespace board_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The template's name is carried into the names of its copies, which lets a test see whose
// template a copy came from.
engine::Prefab Effect(std::string name) {
  return engine::Prefab(std::move(name), [](GameObject& root) {
    GameObject::Create("eraseRenderer", root.transform())->AddComponent<engine::SpriteRenderer>();
  });
}

// Fields are set before the pool wakes, as the scene builder does.
template <class Pool>
Pool* Place(const std::string& name, engine::Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  Pool* pool = object->AddComponent<Pool>();
  // initialCnt keeps its default here, which gives the five copies that the tests count.
  pool->poolPref = Effect(name + " effect");
  object->SetActive(true);
  return pool;
}

class EffectPoolsTest : public engine::testing::EngineTest {
 protected:

  // What an erased colour bubble does: a burst at its place, given back 1.5 s later.
  static GameObject* Burst(Vector3 at) {
    GameObject* effect = ColorMatchPool::Instance()->GetPoolObject(nullptr);
    effect->transform()->SetPosition(at);
    // The delayed call runs after this function has returned, so it captures the handle by value.
    // Unlike a raw pointer, a Ref can tell when its object is gone.
    engine::Ref<GameObject> handle(effect);
    DelayToInvoke::DelayToInvokeBySecond(
        [handle] { ColorMatchPool::Instance()->RecyclePoolObject(handle.Get()); }, 1.5f);
    return effect;
  }
};

TEST_F(EffectPoolsTest, AWaveLargerThanThePoolGrowsItAndEveryBurstIsIdleAfterItsTime) {
  ColorMatchPool* pool = Place<ColorMatchPool>("ColorMatchPool");
  ASSERT_EQ(pool->poolSet.size(), 5u);

  std::vector<GameObject*> bursts;
  for (int i = 0; i < 8; ++i) bursts.push_back(Burst({static_cast<float>(i), 2.0f, 0.0f}));
  // Five copies were ready and eight are out at once, so the pool has made three more.
  EXPECT_EQ(pool->poolSet.size(), 8u);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    EXPECT_TRUE(bursts[i]->activeSelf());
    // Compares each burst with all earlier ones, since a pool that handed out a busy copy again
    // would move a burst that is still showing.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(bursts[i], bursts[j]);
  }

  // The return is due at 1.5 s: 1.4 s is just before it, and 0.2 s more make 1.6 s.
  RunSeconds(1.4);
  for (GameObject* burst : bursts) EXPECT_TRUE(burst->activeSelf());
  RunSeconds(0.2);
  for (GameObject* burst : bursts) {
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(burst->transform()->parent(), pool->transform());
  }

  // Grown to its working size: the next wave of the same size makes nothing new.
  for (int i = 0; i < 8; ++i) Burst({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(pool->poolSet.size(), 8u);
  // All eight copies are out without a parent, so none is left under the pool.
  EXPECT_EQ(pool->transform()->childCount(), 0u);
  RunSeconds(1.6);
  EXPECT_EQ(pool->transform()->childCount(), 8u);
}

TEST_F(EffectPoolsTest, AnObjectThePoolDidNotMakeIsLeftAsItWas) {
  BeePool* bees = Place<BeePool>("BeePool");
  BirdPool* birds = Place<BirdPool>("BirdPool");
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({3.0f, 1.0f, 0.0f});

  // Named like something the bee pool could own, so the name alone must not be enough to be taken
  // in. The bird is the other case, a copy that belongs to a different pool.
  GameObject* stranger = GameObject::Create("bee", holder->transform());
  GameObject* bird = birds->GetPoolObject(holder->transform());
  for (GameObject* foreign : {stranger, bird}) {
    // An offset other than zero, so that a reset or a change of parent would show in the checks
    // below.
    foreign->transform()->SetLocalPosition({0.5f, -0.25f, 0.0f});
    bees->RecyclePoolObject(foreign);
    EXPECT_TRUE(foreign->activeSelf()) << foreign->name();
    EXPECT_EQ(foreign->transform()->parent(), holder->transform()) << foreign->name();
    EXPECT_EQ(foreign->transform()->localPosition(), Vector3(0.5f, -0.25f, 0.0f)) << foreign->name();
  }
  EXPECT_EQ(bees->poolSet.size(), 5u);

  // Its own pool still takes the bird back, keeping where it was in the world.
  birds->RecyclePoolObject(bird);
  EXPECT_FALSE(bird->activeSelf());
  EXPECT_EQ(bird->transform()->parent(), birds->transform());
  // The holder's place plus the local offset: 3 + 0.5 = 3.5 and 1 - 0.25 = 0.75.
  EXPECT_EQ(bird->transform()->position(), Vector3(3.5f, 0.75f, 0.0f));
}

// Every pool is a singleton of its own class: with all of them in one scene, each answers
// with its own object and hands out its own template.
template <class... Pools>
void ExpectEachFindsItself(engine::Transform* parent, const std::vector<std::string>& names) {
  // The folds over the comma operator run from left to right, so index pairs each pool type with
  // the name at the same position, both when placing and when checking.
  std::size_t index = 0;
  std::vector<engine::Component*> placed;
  ((placed.push_back(Place<Pools>(names[index++], parent))), ...);
  // Checking starts only once every pool is placed, because an instance shared between classes
  // would not show while a pool is alone in the scene.
  index = 0;
  auto check = [&](auto* instance) {
    EXPECT_EQ(instance, placed[index]) << names[index];
    // A failed EXPECT_EQ does not stop the test, so a null instance has to be skipped before it is
    // used.
    if (instance != nullptr) {
      GameObject* copy = instance->GetPoolObject(nullptr);
      EXPECT_EQ(copy->name(), names[index] + " effect");
    }
    ++index;
  };
  (check(Pools::Instance()), ...);
}

TEST_F(EffectPoolsTest, EachPoolFindsItsOwnObject) {
  GameObject* root = GameObject::Create("pools");
  // Types and names must match in number and order. A type without a name would read past the end
  // of the vector.
  ExpectEachFindsItself<AddStepMotionPool, BeePool, BirdPool, BirdRescuePool, ColorMatchPool, ThunderChainPool,
                        TriplePixieMatchPool, PixieEffPool, CrossMatchPool, BombEffPool, ChargeEngryPool, ChargeFlyPool,
                        EclipseEffPool, PreviewHitEffPool, SnipeEffPool>(
      root->transform(),
      {"AddStepMotionPool", "BeePool", "BirdPool", "BirdRescuePool", "ColorMatchPool", "ThunderChainPool",
       "TriplePixieMatchPool", "PixieEffPool", "CrossMatchPool", "BombEffPool", "ChargeEngryPool", "ChargeFlyPool",
       "EclipseEffPool", "PreviewHitEffPool", "SnipeEffPool"});
}

} // namespace
} // namespace board_test
