/*
 * Checks how a bubble's type name is turned into a pool key and which controller the pooled object
 * carries. Names go through GetPoolObject on the factory from the color scene fixture, and the
 * object's own name shows the key that was used. Objects are handed back with RecycleBubble, which
 * is what lets a later request for the same key reuse one. The log is captured to show that no
 * request fell back with an error.
 */
#include "game/board/types/bubble_type_index.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/log.hpp"
#include "game/board/bubbles/bubble_type_components.hpp"
#include "game/board/types/type_arrow_controller.hpp"
#include "game/board/types/type_bird_egg_controller.hpp"
#include "game/board/types/type_bomb_controller.hpp"
#include "game/board/types/type_copter_controller.hpp"
#include "game/board/types/type_cross_controller.hpp"
#include "game/board/types/type_eclipse_controller.hpp"
#include "game/board/types/type_hive_controller.hpp"
#include "game/board/types/type_pixie_controller.hpp"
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
  // The name and the key can differ: "rand bicolor" is served from the "color" pool, while
  // "coloration" keeps its own name as the key.
  for (const Case& c : {Case{"color", "color", false}, Case{"rand bicolor", "color", false},
                        Case{"empty", "empty", false}, Case{"coloration", "coloration", true}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = factory->GetPoolObject(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), c.key);
    EXPECT_NE(object->GetComponent<_TypeColorController>(), nullptr);
    // Compares presence with the expected flag, so the coloration controller must be there for
    // "coloration" and absent for the other three. All four must have the color controller.
    EXPECT_EQ(object->GetComponent<_TypeColorationController>() != nullptr, c.clone);
  }
}

// No key of the index is left to a stand-in: each one makes a copy of its own, quietly.
TEST_F(BubbleTypeIndexTest, EveryListedKeyMakesACopyWithItsController) {
  engine::Log::Capture log;
  // Walks the index itself, so an entry added to it is covered here without a change to the test.
  for (const BubbleTypeIndexEntry& entry : kBubbleTypeIndex) {
    const std::string key(entry.poolKey);
    SCOPED_TRACE(key);
    engine::GameObject* object = factory->GetPoolObject(key);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), key);
    // Looked up by the common base, since the loop does not know which controller belongs to each
    // key. The exact types are checked in the next test.
    auto* bubble = object->GetComponent<_BubbleBaseController>();
    ASSERT_NE(bubble, nullptr);
    bubble->RecycleBubble();
  }
  EXPECT_EQ(log.Count(Level::Error), 0);
}

// Every arrow direction names the one "arrow" pool.
TEST_F(BubbleTypeIndexTest, TheColorlessKeysMakeTheirOwnTypes) {
  engine::Log::Capture log;
  struct Case {
    const char* name;
    const char* key;
    // A plain function pointer is enough, because the lambdas below capture nothing. Each one
    // hides a different controller type behind the same signature.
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
      {"hive", "hive", [](engine::GameObject* o) { return o->GetComponent<_TypeHiveController>() != nullptr; }},
      {"pixie", "pixie", [](engine::GameObject* o) { return o->GetComponent<_TypePixieController>() != nullptr; }},
      {"copter", "copter", [](engine::GameObject* o) { return o->GetComponent<_TypeCopterController>() != nullptr; }},
      {"bird egg", "bird egg", [](engine::GameObject* o) { return o->GetComponent<_TypeBirdEggController>() != nullptr; }},
  };
  // The order matters for the two arrow entries: the first must be recycled before the second is
  // requested, or there would be nothing to reuse.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = factory->GetPoolObject(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), c.key);
    EXPECT_TRUE(c.is(object));
    // A colorless key that ended up with a color bubble would be caught here even if its own
    // controller were present.
    EXPECT_EQ(object->GetComponent<_TypeColorController>(), nullptr);
    object->GetComponent<_BubbleBaseController>()->RecycleBubble();
  }
  // Both arrow requests have been recycled by now, so a second copy would make the size 2. The at
  // call throws if no pool was made under "arrow".
  EXPECT_EQ(factory->bubblePool().at("arrow").size(), 1u) << "the second arrow reused the first";
  EXPECT_EQ(log.Count(Level::Error), 0);
  EXPECT_EQ(log.Count(Level::Warning), 0);
}

} // namespace
} // namespace Test_Version
