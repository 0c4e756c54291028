#include "app/prefabs/bubble_prefabs.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/physics2d/layers.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_anchor.hpp"
#include "engine/render/text_mesh.hpp"
#include "framework/invoke/animation_action.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace app {
namespace {

constexpr const char* kTemplateName = "bubble";
// Above a bubble's own drawing orders (1) and its overlays' (4).
constexpr int kPreviewHintOrder = 10;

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
    // Lit while a booster's aim would take the bubble; drawn over the bubble and its overlays.
    engine::GameObject* hint = engine::GameObject::Create("preview hint", root.transform());
    auto* mark = hint->AddComponent<engine::SpriteRenderer>();
    mark->SetSprite("Sprites/Bubbles/preview hint");
    mark->SetDrawMode(engine::SpriteDrawMode::Sliced);
    constexpr float kDiameter = 2.0f * Test_Version::_BubbleBaseController::_radius;
    mark->SetSize({kDiameter, kDiameter});
    mark->SetSortingOrder(kPreviewHintOrder);
    hint->SetActive(false);
  });
}

// --- The colourless types' templates ---
//
// Clips here only fire events: each template's AnimationAction swaps its picture for its burst
// ("burst"), hides the burst once it has played ("gone"), and brings the picture back when the
// animator starts over in "idle" ("show"), as a recycled copy does.

constexpr float kBurstSeconds = 0.5f;
constexpr float kChangeSeconds = 0.3f;
constexpr const char* kEvent = "SendAnimationEvent";
constexpr const char* kBurstSprite = "Sprites/Effects/type burst";

engine::GameObject* Child(engine::Transform* parent, const std::string& path) {
  engine::Transform* at = parent;
  std::size_t from = 0;
  while (true) {
    const std::size_t slash = path.find('/', from);
    const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    engine::Transform* next = at->Find(part);
    at = next != nullptr ? next : engine::GameObject::Create(part, at)->transform();
    if (slash == std::string::npos) return at->gameObject();
    from = slash + 1;
  }
}

engine::SpriteRenderer* Picture(engine::Transform* parent, const std::string& path, const std::string& sprite) {
  auto* renderer = Child(parent, path)->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  return renderer;
}

struct TypeClip {
  const char* state;
  float length;
  const char* next;   // entered when it ends; nullptr: stays
  const char* event;  // sent as it starts; nullptr: none
};

// The animator of a type's root: "idle" first, the type's own states, and the trigger "match"
// into the shared burst.
void AddTypeAnimator(engine::GameObject& root, const std::vector<TypeClip>& own) {
  engine::AnimatorController controller;
  controller.name = root.name();
  std::vector<TypeClip> clips{{"idle", 1.0f, nullptr, "show"}};
  clips.insert(clips.end(), own.begin(), own.end());
  clips.push_back({"match", kBurstSeconds, "gone", "burst"});
  clips.push_back({"gone", 1.0f, nullptr, "gone"});
  for (const TypeClip& clip : clips) {
    const bool loops = clip.next == nullptr;
    engine::AnimatorState& state = controller.AddState(clip.state, clip.length, loops);
    if (clip.next != nullptr) state.nextState = clip.next;
    if (clip.event != nullptr) controller.FindClip(state.clip)->AddEvent({0.0f, kEvent, clip.event});
  }
  controller.AddTransition("", "match", "match");
  root.AddComponent<engine::Animator>()->SetController(std::move(controller));
}

// The burst over the picture, tinted for the type; the events switch between the two.
void AddBurst(engine::GameObject& root, const std::vector<engine::GameObject*>& pictures, engine::Color tint,
              engine::Transform* pulse = nullptr) {
  engine::SpriteRenderer* burst = Picture(root.transform(), "burst", kBurstSprite);
  burst->SetColor(tint);
  burst->SetSortingOrder(2);
  burst->SetEnabled(false);
  std::vector<engine::Ref<engine::GameObject>> shown;
  for (engine::GameObject* picture : pictures) shown.emplace_back(picture);
  engine::Ref<engine::SpriteRenderer> flash(burst);
  engine::Ref<engine::Transform> grows(pulse);
  root.AddComponent<AnimationAction>()->OnAnimationEvent = [shown, flash, grows](const std::string& event) {
    for (const engine::Ref<engine::GameObject>& picture : shown) {
      if (engine::GameObject* p = picture.Get()) p->SetActive(event == "show" || event == "pulse");
    }
    if (engine::SpriteRenderer* f = flash.Get()) f->SetEnabled(event == "burst");
    if (engine::Transform* g = grows.Get()) {
      const float scale = event == "pulse" ? 1.3f : 1.0f;
      g->SetLocalScale({scale, scale, 1.0f});
    }
  };
}

// A type that shows one picture: on "base", or at the path its controller takes it from.
engine::Prefab PlainType(const std::string& name, const std::string& picturePath, engine::Color tint) {
  return engine::Prefab(name, [name, picturePath, tint](engine::GameObject& root) {
    AddTypeAnimator(root, {});
    Picture(root.transform(), picturePath, std::string(Test_Version::_ResourcesManager::bubbleSpritePath) + "/" + name);
    // The picture's top child goes off during the burst.
    const std::string top = picturePath.substr(0, picturePath.find('/'));
    AddBurst(root, {root.transform()->Find(top)->gameObject()}, tint);
  });
}

// A ball on "base" and the glyph on "scaler", which the controller turns to its direction.
engine::Prefab ArrowType() {
  return engine::Prefab(Test_Version::_BubbleConstants::TYPE_ARROW, [](engine::GameObject& root) {
    AddTypeAnimator(root, {{"arrow_rotate", kChangeSeconds, "idle", nullptr}, {"arrow_explo", kBurstSeconds, "gone", "burst"}});
    Picture(root.transform(), "base", "Sprites/Bubbles/arrow ball");
    Picture(root.transform(), "scaler/glyph", "Sprites/Bubbles/arrow glyph")->SetSortingOrder(1);
    AddBurst(root, {root.transform()->Find("base")->gameObject(), root.transform()->Find("scaler")->gameObject()},
             {0.55f, 0.75f, 1.0f, 1.0f});
  });
}

// The ball and its "+N" under "scale/idle"; the count pops when it changes.
engine::Prefab AddStepType() {
  return engine::Prefab(Test_Version::_BubbleConstants::TYPE_ADD_STEP, [](engine::GameObject& root) {
    AddTypeAnimator(root, {{"add_step_change", kChangeSeconds, "idle", "pulse"}, {"add_step_explo", kBurstSeconds, "gone", "burst"}});
    engine::GameObject* scale = Child(root.transform(), "scale");
    Picture(root.transform(), "scale/idle/base", "Sprites/Bubbles/add step ball");
    auto* text = Child(root.transform(), "scale/idle/text_scale/step text")->AddComponent<engine::TextMesh>();
    text->SetText("+5");
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->SetCharacterSize(0.4f);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextMesh::Alignment::Center);
    text->SetSortingOrder(1);
    AddBurst(root, {scale}, {0.55f, 1.0f, 0.9f, 1.0f}, root.transform()->Find("scale/idle/text_scale"));
  });
}

// --- The creature bubbles' templates ---

// The hive's picture under "scaler"; the hive goes at once when erased, its burst is an effect.
engine::Prefab HiveType() {
  return engine::Prefab(Test_Version::_BubbleConstants::TYPE_HIVE, [](engine::GameObject& root) {
    Picture(root.transform(), "scaler/hive", "Sprites/Bubbles/hive");
  });
}

// The ball on "base" (its sprite follows the colour) and the perched bee's place on its
// shoulder, small.
engine::Prefab PixieType() {
  return engine::Prefab(Test_Version::_BubbleConstants::TYPE_PIXIE, [](engine::GameObject& root) {
    Picture(root.transform(), "base", "Sprites/Bubbles/pixie");
    engine::Transform* perch = Child(root.transform(), "bee parent")->transform();
    perch->SetLocalPosition({0.26f, 0.4f, 0.0f});
    perch->SetLocalScale({0.85f, 0.85f, 1.0f});
  });
}

engine::Prefab CopterType() {
  return engine::Prefab(Test_Version::_BubbleConstants::TYPE_COPTER, [](engine::GameObject& root) {
    AddTypeAnimator(root, {{"helibomb_fly", 0.3f, nullptr, "show"}, {"helibomb_explo", kBurstSeconds, "gone", "burst"}});
    Picture(root.transform(), "base", "Sprites/Bubbles/copter");
    AddBurst(root, {root.transform()->Find("base")->gameObject()}, {1.0f, 0.45f, 0.3f, 1.0f});
  });
}

// One egg per colour, each with its own animator; the egg shows the one of its colour and
// bursts open when its bird is freed.
engine::Prefab BirdEggType() {
  return engine::Prefab(Test_Version::_BubbleConstants::TYPE_BIRD_EGG, [](engine::GameObject& root) {
    for (const char* color : {"red", "yellow", "blue", "green", "purple"}) {
      const std::string sprite = std::string("Sprites/Bubbles/bird egg/") + color;
      engine::GameObject* egg = Child(root.transform(), std::string(color) + " bird_egg");
      egg->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
      engine::AnimatorController controller;
      controller.name = egg->name();
      const struct {
        const char* state;
        float length;
        bool loop;
        const char* sprite;
      } clips[] = {{"bird_bubble_idle", 1.2f, true, sprite.c_str()},
                   {"bird_bubble_move", 0.5f, true, sprite.c_str()},
                   {"bird_bubble_explo", kBurstSeconds, false, kBurstSprite}};
      for (const auto& clip : clips) {
        controller.AddState(clip.state, clip.length, clip.loop);
        controller.FindClip(clip.state)->sprite = clip.sprite;
      }
      egg->AddComponent<engine::Animator>()->SetController(std::move(controller));
    }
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
  // The range types and the add-step bubble, each with its animator on the root, and the
  // creature bubbles.
  const std::pair<Test_Version::BubbleType, engine::Prefab> typed[] = {
      {Test_Version::BubbleType::Bomb, PlainType(Test_Version::_BubbleConstants::TYPE_BOMB, "base", {1.0f, 0.6f, 0.2f, 1.0f})},
      {Test_Version::BubbleType::Cross, PlainType(Test_Version::_BubbleConstants::TYPE_CROSS, "base", {1.0f, 0.85f, 0.5f, 1.0f})},
      {Test_Version::BubbleType::ArrowLeft, ArrowType()},
      {Test_Version::BubbleType::Pumpkin,
       PlainType(Test_Version::_BubbleConstants::TYPE_PUMPKIN, "scale/base", {1.0f, 0.55f, 0.1f, 1.0f})},
      {Test_Version::BubbleType::Thunder,
       PlainType(Test_Version::_BubbleConstants::TYPE_THUNDER, "base", {1.0f, 0.95f, 0.3f, 1.0f})},
      {Test_Version::BubbleType::Eclipse,
       PlainType(Test_Version::_BubbleConstants::TYPE_ECLIPSE, "base", {0.7f, 0.45f, 1.0f, 1.0f})},
      {Test_Version::BubbleType::AddStep, AddStepType()},
      {Test_Version::BubbleType::Hive, HiveType()},
      {Test_Version::BubbleType::Pixie, PixieType()},
      {Test_Version::BubbleType::Copter, CopterType()},
      {Test_Version::BubbleType::BirdEgg, BirdEggType()},
  };
  for (const auto& [type, prefab] : typed) {
    engine::Prefabs::Register(Test_Version::_ResourcesManager::BubbleTemplatePath(type), prefab);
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
