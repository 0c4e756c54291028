#include "game/board/types/bubble_type_index.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/log.hpp"
#include "game/board/bubbles/bubble_type_components.hpp"
#include "game/board/types/type_arrow_controller.hpp"
#include "game/board/types/type_bomb_controller.hpp"
#include "game/board/types/type_cross_controller.hpp"
#include "game/board/types/type_eclipse_controller.hpp"
#include "game/board/types/type_pumpkin_controller.hpp"
#include "game/board/types/type_step_controller.hpp"
#include "game/board/types/type_thunder_controller.hpp"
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

// The keys of the index whose controllers are built.
bool Built(const std::string& key) {
  for (const char* built : {"color", "coloration", "stone", "diamond", "bomb", "cross", "arrow", "pumpkin", "thunder",
                            "eclipse", "add step"}) {
    if (key == built) return true;
  }
  return false;
}

TEST_F(BubbleTypeIndexTest, TypesNotBuiltYetRefuseToBeMadeWithAnErrorLineAndLeaveNoCopy) {
  engine::Log::SetStderrEnabled(false);
  for (const BubbleTypeIndexEntry& entry : kBubbleTypeIndex) {
    const std::string key(entry.poolKey);
    if (Built(key)) continue;
    SCOPED_TRACE(key);
    engine::Log::Capture log;
    EXPECT_EQ(factory->GetPoolObject(key), nullptr);
    EXPECT_EQ(log.Count(Level::Error), 1);
    EXPECT_EQ(log.Count(Level::Error, entry.controller), 1);
    const auto pool = factory->bubblePool().find(key);
    EXPECT_TRUE(pool == factory->bubblePool().end() || pool->second.empty());
  }
  RunFrames(1);
  EXPECT_EQ(factory->spawnPoint->childCount(), 0u) << "refused copies are gone";
}

// Every arrow direction names the one "arrow" pool.
TEST_F(BubbleTypeIndexTest, TheColorlessKeysMakeTheirOwnTypes) {
  engine::Log::Capture log;
  struct Case {
    const char* name;
    const char* key;
    bool (*is)(engine::GameObject*);
  };
  const Case cases[] = {
      {"stone", "stone", [](engine::GameObject* o) { return o->GetComponent<_TypeStoneController>() != nullptr; }},
      {"diamond", "diamond", [](engine::GameObject* o) { return o->GetComponent<_TypeDiamondController>() != nullptr; }},
      {"bomb", "bomb", [](engine::GameObject* o) { return o->GetComponent<_TypeBombController>() != nullptr; }},
      {"cross", "cross", [](engine::GameObject* o) { return o->GetComponent<_TypeCrossController>() != nullptr; }},
      {"arrow upper left", "arrow",
       [](engine::GameObject* o) { return o->GetComponent<_TypeArrowController>() != nullptr; }},
      {"arrow ", "arrow", [](engine::GameObject* o) { return o->GetComponent<_TypeArrowController>() != nullptr; }},
      {"pumpkin", "pumpkin", [](engine::GameObject* o) { return o->GetComponent<_TypePumpkinController>() != nullptr; }},
      {"thunder", "thunder", [](engine::GameObject* o) { return o->GetComponent<_TypeThunderController>() != nullptr; }},
      {"eclipse", "eclipse", [](engine::GameObject* o) { return o->GetComponent<_TypeEclipseController>() != nullptr; }},
      {"add step", "add step", [](engine::GameObject* o) { return o->GetComponent<_TypeStepController>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = factory->GetPoolObject(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), c.key);
    EXPECT_TRUE(c.is(object));
    EXPECT_EQ(object->GetComponent<_TypeColorController>(), nullptr);
    object->GetComponent<_BubbleBaseController>()->RecycleBubble();
  }
  EXPECT_EQ(factory->bubblePool().at("arrow").size(), 1u) << "the second arrow reused the first";
  EXPECT_EQ(log.Count(Level::Error), 0);
  EXPECT_EQ(log.Count(Level::Warning), 0);
}

TEST_F(BubbleTypeIndexTest, AControllerInstalledBeforeTheIndexIsKept) {
  BubbleTypeComponents::Set("hive", testing::AddType<testing::PlainBubble>());
  RegisterColorTypes();
  engine::GameObject* hive = factory->GetPoolObject("hive");
  ASSERT_NE(hive, nullptr);
  EXPECT_NE(hive->GetComponent<testing::PlainBubble>(), nullptr);
}

} // namespace
} // namespace Test_Version
