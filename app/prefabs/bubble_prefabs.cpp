#include "app/prefabs/bubble_prefabs.hpp"

#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/physics2d/layers.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace app {
namespace {

constexpr const char* kTemplateName = "bubble";

// The tree every bubble type expects: picture under "scaler", the type's and the overlays'
// parents each with a sorting group, the booster preview mark, and the collider aims hit.
engine::Prefab BubbleTemplate() {
  return engine::Prefab(kTemplateName, [](engine::GameObject& root) {
    const int bubbleLayer = engine::Layers::NameToLayer("Bubble");
    if (bubbleLayer >= 0) root.SetLayer(bubbleLayer);
    // A shot sticks to any bubble it meets; the collider is a little larger than the picture
    // so a shot grazing two bubbles stops on them rather than slipping between.
    root.SetTag("Placeable");
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(Test_Version::_BubbleBaseController::kFallbackColliderRadius);
    engine::GameObject* scaler = engine::GameObject::Create("scaler", root.transform());
    engine::GameObject::Create("type parent", scaler->transform())->AddComponent<engine::SortingGroup>();
    engine::GameObject::Create("state parent", scaler->transform())->AddComponent<engine::SortingGroup>();
    engine::GameObject::Create("preview hint", root.transform())->SetActive(false);
  });
}

} // namespace

void RegisterBubblePrefabs() {
  // Each type's picture goes under the bubble's type parent; the other types add theirs as they
  // come. The colour family's is the ball and its colour mark.
  engine::Prefabs::Register(Test_Version::_ResourcesManager::BubbleTemplatePath(Test_Version::BubbleType::Color),
                            engine::Prefab("color", [](engine::GameObject& root) {
                              engine::GameObject::Create("base", root.transform())->AddComponent<engine::SpriteRenderer>();
                              engine::GameObject* mark = engine::GameObject::Create("mark", root.transform());
                              mark->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
                            }));
  // The stone and the diamond show one fixed picture on "base".
  const std::pair<Test_Version::BubbleType, const char*> plain[] = {
      {Test_Version::BubbleType::Diamond, Test_Version::_BubbleConstants::TYPE_DIAMOND},
      {Test_Version::BubbleType::Stone, Test_Version::_BubbleConstants::TYPE_STONE},
  };
  for (const auto& [type, name] : plain) {
    const std::string sprite = std::string(Test_Version::_ResourcesManager::bubbleSpritePath) + "/" + name;
    engine::Prefabs::Register(Test_Version::_ResourcesManager::BubbleTemplatePath(type),
                              engine::Prefab(name, [sprite](engine::GameObject& root) {
                                engine::GameObject::Create("base", root.transform())
                                    ->AddComponent<engine::SpriteRenderer>()
                                    ->SetSprite(sprite);
                              }));
  }
}

void PlaceBubbleFactory(engine::Transform* parent) {
  engine::GameObject* factoryObject = engine::GameObject::Create("bubble factory", parent);
  engine::GameObject* spawn = engine::GameObject::Create("bubble spawn", factoryObject->transform());
  auto* factory = factoryObject->AddComponent<Test_Version::_BubbleFactory>();
  factory->spawnPoint = spawn->transform();
  factory->bubblePref = BubbleTemplate();
}

} // namespace app
