#include "game/board/types/bubble_type_index.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/log.hpp"
#include "game/board/bubbles/bubble_type_components.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;

class BubbleTypeIndexTest : public testing::ColorSceneTest {};

TEST_F(BubbleTypeIndexTest, TheColorKeysAndEveryUnlistedKeyMakeColorFamilyBubbles) {
  struct Case {
    const char* name;
    const char* key;
    bool clone;
  };
  for (const Case& c : {Case{"color", "color", false}, Case{"rand bicolor", "color", false},
                        Case{"empty", "empty", false}, Case{"coloration", "coloration", true}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = factory->GetPoolObject(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), c.key);
    EXPECT_NE(object->GetComponent<_TypeColorController>(), nullptr);
    EXPECT_EQ(object->GetComponent<_TypeColorationController>() != nullptr, c.clone);
  }
}

TEST_F(BubbleTypeIndexTest, TypesNotBuiltYetRefuseToBeMadeWithAnErrorLineAndLeaveNoCopy) {
  engine::Log::SetStderrEnabled(false);
  for (const BubbleTypeIndexEntry& entry : kBubbleTypeIndex) {
    const std::string key(entry.poolKey);
    if (key == "color" || key == "coloration" || key == "stone" || key == "diamond") continue;
    SCOPED_TRACE(key);
    engine::Log::Capture log;
    EXPECT_EQ(factory->GetPoolObject(key), nullptr);
    EXPECT_EQ(log.Count(Level::Error), 1);
    EXPECT_EQ(log.Count(Level::Error, entry.controller), 1);
    const auto pool = factory->bubblePool().find(key);
    EXPECT_TRUE(pool == factory->bubblePool().end() || pool->second.empty());
  }
  engine::Log::Capture log;
  EXPECT_EQ(factory->GetPoolObject("arrow upper left"), nullptr) << "the arrows share one refused pool";
  EXPECT_EQ(log.Count(Level::Error), 1);
  RunFrames(1);
  EXPECT_EQ(factory->spawnPoint->childCount(), 0u) << "refused copies are gone";
}

TEST_F(BubbleTypeIndexTest, TheStoneAndTheDiamondKeysMakeTheirOwnTypes) {
  engine::GameObject* stone = factory->GetPoolObject("stone");
  engine::GameObject* diamond = factory->GetPoolObject("diamond");
  ASSERT_NE(stone, nullptr);
  ASSERT_NE(diamond, nullptr);
  EXPECT_NE(stone->GetComponent<_TypeStoneController>(), nullptr);
  EXPECT_NE(diamond->GetComponent<_TypeDiamondController>(), nullptr);
  EXPECT_EQ(stone->GetComponent<_TypeColorController>(), nullptr);
  EXPECT_EQ(diamond->GetComponent<_TypeColorController>(), nullptr);
}

TEST_F(BubbleTypeIndexTest, AControllerInstalledBeforeTheIndexIsKept) {
  BubbleTypeComponents::Set("bomb", testing::AddType<testing::PlainBubble>());
  RegisterColorTypes();
  engine::GameObject* bomb = factory->GetPoolObject("bomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_NE(bomb->GetComponent<testing::PlainBubble>(), nullptr);
}

} // namespace
} // namespace Test_Version
