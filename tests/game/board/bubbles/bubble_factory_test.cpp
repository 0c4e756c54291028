/*
 * Checks that the factory turns a bubble name into a pool key, hands out a copy from that pool and
 * takes the copy back for a later request. A pool counts the copies it has made, in use or parked;
 * a parked copy is switched off and sits under the spawn point. Names share a pool through their
 * key, so a copy taken under one name can come out again under another.
 */
#include "game/board/bubbles/bubble_factory.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "tests/game/board/bubbles/test_bubble.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;
using testing::ArrowBubble;
using testing::PlainBubble;

class BubbleFactoryTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    factory = testing::PlaceTestFactory();
  }
  _BubbleFactory* factory = nullptr;
};

TEST_F(BubbleFactoryTest, NamesMapToPoolKeysAndCopiesCarryTheKeysType) {
  struct Case {
    const char* name;
    const char* key;
    bool arrow;
  };
  // "arrow right" and "empty" keep their own names as keys. Nothing is installed under those keys,
  // yet their copies carry PlainBubble, the component installed under "color", as a fallback.
  const Case cases[] = {
      {"arrow left", "arrow", true},       {"arrow upper left", "arrow", true}, {"arrow upper right", "arrow", true},
      {"arrow ", "arrow", true},           {"bicolor", "color", false},         {"rand bicolor", "color", false},
      {"rand color", "color", false},      {"color", "color", false},           {"empty", "empty", false},
      {"arrow right", "arrow right", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(_BubbleFactory::getPoolType(c.name), c.key);
    engine::GameObject* copy = factory->GetPoolObject(c.name);
    ASSERT_NE(copy, nullptr);
    // The test bubble types pass this name back as the pool key when they recycle, so it must be
    // the key and not the requested name.
    EXPECT_EQ(copy->name(), c.key);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<ArrowBubble>() != nullptr, c.arrow);
    EXPECT_EQ(copy->GetComponent<PlainBubble>() != nullptr, !c.arrow);
  }
  // Every arrow name drew from the one pool.
  EXPECT_EQ(factory->bubblePool().at("arrow").size(), 4u);
  EXPECT_EQ(factory->bubblePool().at("color").size(), 4u);
}

TEST_F(BubbleFactoryTest, RecycledCopiesAreParkedAndHandedOutAgain) {
  engine::GameObject* first = factory->GetPoolObject("rand color");
  engine::GameObject* second = factory->GetPoolObject("bicolor");
  ASSERT_NE(first, second);
  engine::GameObject* elsewhere = engine::GameObject::Create("board");
  first->transform()->SetParent(elsewhere->transform());
  first->transform()->SetPosition({2.0f, 3.0f, 0.0f});

  factory->RecyclePoolObject("color", first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), factory->spawnPoint.Get());
  EXPECT_FLOAT_EQ(first->transform()->position().x, 2.0f);

  EXPECT_EQ(factory->GetPoolObject("rand bicolor"), first);
  EXPECT_TRUE(first->activeSelf());
  // Reused, not remade.
  EXPECT_EQ(factory->bubblePool().at("color").size(), 2u);
  EXPECT_NE(factory->GetPoolObject("color"), second);
}

TEST_F(BubbleFactoryTest, RecyclingUnderTheWrongPoolOrAForeignObjectDoesNothing) {
  engine::GameObject* color = factory->GetPoolObject("color");
  // "bomb" has no pool here, and "arrow left" leads to a key whose pool does not hold this copy;
  // in both cases the bubble stays in use.
  factory->RecyclePoolObject("bomb", color);
  factory->RecyclePoolObject("arrow left", color);
  EXPECT_TRUE(color->activeSelf());

  engine::GameObject* stranger = engine::GameObject::Create("color");
  factory->RecyclePoolObject("color", stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform()->parent(), nullptr);
  factory->RecyclePoolObject("color", nullptr);
}

TEST_F(BubbleFactoryTest, TypesNotInstalledAreRefusedWithAnError) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture log;
  // "bomb" names a type of its own, so it never falls back to the colour bubble.
  EXPECT_EQ(factory->GetPoolObject("bomb"), nullptr);
  EXPECT_EQ(log.Count(Level::Error, "'bomb'"), 1);
  EXPECT_FALSE(factory->bubblePool().contains("bomb"));
  EXPECT_EQ(factory->spawnPoint->children().size(), 0u);

  // With the table empty there is no colour bubble to fall back on either. The error names the key
  // 'color', not the requested "rand color".
  BubbleTypeComponents::Clear();
  EXPECT_EQ(factory->GetPoolObject("rand color"), nullptr);
  EXPECT_EQ(log.Count(Level::Error, "'color'"), 1);
}

TEST_F(BubbleFactoryTest, DestroyedCopiesAreSkipped) {
  engine::GameObject* copy = factory->GetPoolObject("color");
  factory->RecyclePoolObject("color", copy);
  engine::Object::Destroy(copy);
  // The destruction is given a frame to take effect, so that the next request meets a pool whose
  // only copy is gone.
  RunFrames(1);
  engine::GameObject* fresh = factory->GetPoolObject("color");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
}

} // namespace
} // namespace Test_Version
