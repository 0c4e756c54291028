#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/bubbles/bubble_type_components.hpp"

namespace Test_Version::testing {

// A bubble type for tests: sets its colour in set-up and, like every type, takes its colour
// off the board before it goes back to the factory. Tag tells test types apart.
template <int Tag>
class TestBubble final : public _BubbleBaseController {
 public:
  void RecycleBubble() override {
    SetBubbleColor(Test_Version::BubbleColor::Null);
    recycleBubble(gameObject()->name());
  }
  bool checkCanErased(Test_Version::EraseType) override { return true; }

  int colorations = 0;

 protected:
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor color, int) override {
    SetBubbleColor(color);
  }
  void playEraseAnim(Test_Version::EraseType) override { RecycleBubble(); }
  void coloration(Test_Version::BubbleColor) override { ++colorations; }
};

using PlainBubble = TestBubble<0>;
using ArrowBubble = TestBubble<1>;

template <class T>
BubbleTypeComponents::Adder AddType() {
  return [](engine::GameObject& bubble) -> _BubbleBaseController* { return bubble.AddComponent<T>(); };
}

// The tree the bubble base expects, as the shipped template has it.
inline engine::Prefab TestBubbleTemplate() {
  return engine::Prefab("bubble", [](engine::GameObject& root) {
    root.SetTag("Placeable");
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    engine::GameObject* scaler = engine::GameObject::Create("scaler", root.transform());
    engine::GameObject::Create("type parent", scaler->transform())->AddComponent<engine::SortingGroup>();
    engine::GameObject::Create("state parent", scaler->transform())->AddComponent<engine::SortingGroup>();
    engine::GameObject::Create("preview hint", root.transform())->SetActive(false);
  });
}

// A factory in the scene with "color" and "arrow" installed.
inline _BubbleFactory* PlaceTestFactory() {
  BubbleTypeComponents::Set("color", AddType<PlainBubble>());
  BubbleTypeComponents::Set("arrow", AddType<ArrowBubble>());
  engine::GameObject* root = engine::GameObject::Create("bubble factory");
  auto* factory = root->AddComponent<_BubbleFactory>();
  factory->spawnPoint = engine::GameObject::Create("spawn", root->transform())->transform();
  factory->bubblePref = TestBubbleTemplate();
  return factory;
}

} // namespace Test_Version::testing
