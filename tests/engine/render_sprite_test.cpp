#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

class SpriteSortingTest : public EngineTest {
 protected:
  static SpriteRenderer* Sprite(const std::string& name, Transform* parent, int order) {
    auto* renderer = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    renderer->SetSortingOrder(order);
    return renderer;
  }
  static SortingGroup* Group(GameObject* object, int order) {
    auto* group = object->AddComponent<SortingGroup>();
    group->SetSortingOrder(order);
    return group;
  }
};

TEST_F(SpriteSortingTest, TheNearestEnabledGroupDecidesTheOrder) {
  // board (group 10) > bubble (group 20) > body; the overlay has its own group.
  GameObject* board = GameObject::Create("board");
  GameObject* bubble = GameObject::Create("bubble", board->transform());
  SpriteRenderer* loose = Sprite("loose", nullptr, 7);
  SpriteRenderer* frame = Sprite("frame", board->transform(), 1);
  SpriteRenderer* body = Sprite("body", bubble->transform(), 2);
  SpriteRenderer* overlay = Sprite("overlay", bubble->transform(), 0);
  SortingGroup* boardGroup = Group(board, 10);
  SortingGroup* bubbleGroup = Group(bubble, 20);
  Group(overlay->gameObject(), 23);  // on the renderer's own object

  EXPECT_EQ(EffectiveSortingOrder(*loose), 7);
  EXPECT_EQ(EffectiveSortingOrder(*frame), 10);
  EXPECT_EQ(EffectiveSortingOrder(*body), 20);  // inner group over outer
  EXPECT_EQ(EffectiveSortingOrder(*overlay), 23);

  bubbleGroup->SetEnabled(false);  // a switched-off group passes the question up
  EXPECT_EQ(EffectiveSortingOrder(*body), 10);
  boardGroup->SetEnabled(false);
  EXPECT_EQ(EffectiveSortingOrder(*body), 2);
}

TEST_F(SpriteSortingTest, InsideOneGroupThePartsKeepTheirOwnOrder) {
  GameObject* bubble = GameObject::Create("bubble");
  Group(bubble, 5);
  SpriteRenderer* shine = Sprite("shine", bubble->transform(), 1);
  SpriteRenderer* body = Sprite("body", bubble->transform(), 0);
  SpriteRenderer* below = Sprite("below", nullptr, 4);
  SpriteRenderer* above = Sprite("above", nullptr, 6);

  EXPECT_TRUE(DrawsBefore(*body, *shine));
  EXPECT_FALSE(DrawsBefore(*shine, *body));
  EXPECT_TRUE(DrawsBefore(*below, *body));   // the group's 5 counts, not the body's 0
  EXPECT_TRUE(DrawsBefore(*shine, *above));  // nor the shine's 1 against a 6 outside
  EXPECT_FALSE(DrawsBefore(*body, *body));
}

TEST_F(SpriteSortingTest, SimpleSpritesTakeTheirNaturalSizeStretchedOnesTheirOwn) {
  SpriteRenderer* renderer = GameObject::Create("bubble")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->size(), Vector2::zero());  // no sprite, nothing to draw
  Sprites::SetSize("Board/background", {10.8f, 19.2f});
  renderer->SetSprite("Board/background");
  renderer->SetSize({3, 3});
  EXPECT_EQ(renderer->size(), (Vector2{10.8f, 19.2f}));
  renderer->SetDrawMode(SpriteDrawMode::Sliced);
  EXPECT_EQ(renderer->size(), (Vector2{3, 3}));
  renderer->SetDrawMode(SpriteDrawMode::Simple);
  renderer->SetSprite("Bubble/red");  // nobody registered it
  EXPECT_EQ(renderer->size(), Vector2::one());
}

// What loaders may hand out: a sprite added or given a size (a decoded picture) is there,
// any other name is missing, and a reset forgets both.
TEST_F(SpriteSortingTest, OnlySpritesAddedOrSizedAreThere) {
  Sprites::Add("Sprites/Bubbles/red");
  Sprites::SetSize("bitmap:Sprites/BackGround/bg1#1", {4, 2});
  EXPECT_TRUE(Sprites::Has("Sprites/Bubbles/red"));
  EXPECT_TRUE(Sprites::Has("bitmap:Sprites/BackGround/bg1#1"));
  for (const char* missing : {"Sprites/Bubbles/rde", "Sprites/Bubbles/", "", "Sprites/Bubbles/red "}) {
    EXPECT_FALSE(Sprites::Has(missing)) << missing;
  }
  ResetProcessState();
  EXPECT_FALSE(Sprites::Has("Sprites/Bubbles/red"));
  EXPECT_FALSE(Sprites::Has("bitmap:Sprites/BackGround/bg1#1"));
}

} // namespace
} // namespace engine::testing
