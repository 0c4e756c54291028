#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/types/bubble_type_index.hpp"
#include "game/board/types/color_erase_controller.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/board/types/type_coloration_controller.hpp"
#include "game/board/types/type_diamond_controller.hpp"
#include "game/board/types/type_stone_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/game/board/bubbles/mask_bubble.hpp"
#include "tests/game/board/bubbles/test_bubble.hpp"
#include "tests/game/board/overlays/overlay_test_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {

// The colour visual the colour family puts under its type parent.
inline engine::Prefab ColorVisual() {
  return engine::Prefab("color", [](engine::GameObject& root) {
    engine::GameObject::Create(_TypeColorController::kVisualChild, root.transform())
        ->AddComponent<engine::SpriteRenderer>()
        ->SetSprite("Sprites/Bubbles/fresh");
    engine::GameObject::Create(_TypeColorController::kMarkChild, root.transform())->AddComponent<engine::SpriteRenderer>();
  });
}

// The visual of a type that shows one fixed picture on its "base" child.
inline engine::Prefab PlainVisual(const std::string& name) {
  return engine::Prefab(name, [sprite = "Sprites/Bubbles/" + name](engine::GameObject& root) {
    engine::GameObject::Create("base", root.transform())->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
  });
}

// The visual of a colourless type: an animator on its root ("idle", and "match" from any state
// by trigger), the states of its own, and a picture at each of the paths its controller takes.
inline engine::Prefab TypeVisual(const std::string& name, std::vector<std::string> states,
                                 std::vector<std::string> pictures) {
  return engine::Prefab(name, [name, states, pictures](engine::GameObject& root) {
    engine::AnimatorController controller;
    controller.AddState("idle", 1.0f, true);
    controller.AddState("match", 0.5f, false);
    controller.AddTransition("", "match", "match");
    // A turn or a count-down goes back to idle; a burst stays.
    for (const std::string& state : states) {
      engine::AnimatorState& added = controller.AddState(state, 0.5f, false);
      if (!state.ends_with("explo")) added.nextState = "idle";
    }
    root.AddComponent<engine::Animator>()->SetController(std::move(controller));
    for (const std::string& path : pictures) {
      engine::Transform* parent = root.transform();
      std::size_t from = 0;
      while (true) {
        const std::size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        engine::Transform* next = parent->Find(part);
        parent = next != nullptr ? next : engine::GameObject::Create(part, parent)->transform();
        if (slash == std::string::npos) break;
        from = slash + 1;
      }
      if (path.ends_with("text")) {
        parent->gameObject()->AddComponent<engine::TextMesh>();
      } else if (!path.ends_with("scaler")) {
        parent->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSprite("Sprites/Bubbles/" + name);
      }
    }
  });
}

// The colourless types' visuals as the shipped templates lay them out.
inline void RegisterTypeVisuals() {
  engine::Prefabs::Register("Prefabs/Bubbles/bomb", TypeVisual("bomb", {}, {"base"}));
  engine::Prefabs::Register("Prefabs/Bubbles/cross", TypeVisual("cross", {}, {}));
  engine::Prefabs::Register("Prefabs/Bubbles/arrow",
                            TypeVisual("arrow", {"arrow_rotate", "arrow_explo"}, {"scaler", "base"}));
  engine::Prefabs::Register("Prefabs/Bubbles/pumpkin", TypeVisual("pumpkin", {}, {"scale/base"}));
  engine::Prefabs::Register("Prefabs/Bubbles/thunder", TypeVisual("thunder", {}, {}));
  engine::Prefabs::Register("Prefabs/Bubbles/eclipse", TypeVisual("eclipse", {}, {}));
  engine::Prefabs::Register("Prefabs/Bubbles/add step", TypeVisual("add step", {"add_step_change", "add_step_explo"},
                                                                   {"scale/idle/text_scale/step text"}));
  engine::Prefabs::Register("Prefabs/Bubbles/hive", TypeVisual("hive", {}, {"scaler/hive"}));
  engine::Prefabs::Register("Prefabs/Bubbles/copter", TypeVisual("copter", {"helibomb_fly", "helibomb_explo"}, {"base"}));
  engine::Prefabs::Register("Prefabs/Bubbles/pixie", engine::Prefab("pixie", [](engine::GameObject& root) {
                              engine::GameObject::Create("base", root.transform())->AddComponent<engine::SpriteRenderer>();
                              engine::GameObject::Create("bee parent", root.transform());
                            }));
  // One child per colour, each with its own animator, and one the egg does not know.
  engine::Prefabs::Register("Prefabs/Bubbles/bird egg", engine::Prefab("bird egg", [](engine::GameObject& root) {
                              for (const char* name : {"red bird_egg", "yellow bird_egg", "blue bird_egg", "green bird_egg",
                                                       "purple bird_egg", "shell"}) {
                                engine::GameObject* child = engine::GameObject::Create(name, root.transform());
                                child->AddComponent<engine::SpriteRenderer>();
                                engine::AnimatorController controller;
                                controller.AddState("bird_bubble_idle", 1.0f, true);
                                controller.AddState("bird_bubble_explo", 0.5f, false);
                                controller.AddState("bird_bubble_move", 0.5f, true);
                                child->AddComponent<engine::Animator>()->SetController(std::move(controller));
                              }
                            }));
}

inline engine::Prefab ColorEraseEffect() {
  return engine::Prefab("color match", [](engine::GameObject& root) {
    auto* erase = root.AddComponent<_ColorEraseController>();
    erase->eraseParticle = engine::GameObject::Create("eraseParticle", root.transform())->AddComponent<engine::ParticleSystem>();
    erase->eraseRenderer = engine::GameObject::Create("eraseRenderer", root.transform())->AddComponent<engine::SpriteRenderer>();
  });
}

inline engine::Prefab CloneMask() {
  return engine::Prefab("clone mask", [](engine::GameObject& root) {
    engine::AnimatorController controller;
    controller.AddState("idle", 0.5f, true);
    controller.AddState(_TypeColorationController::kChangeState, 0.5f, false);
    root.AddComponent<engine::Animator>()->SetController(std::move(controller));
  });
}

// The sprites the colour family shows, as the game's art has them: a bubble for each colour
// and each pair (the lower colour bit first), a mark for each colour.
inline void AddColorSprites() {
  const std::vector<std::string> colors{"red", "yellow", "blue", "green", "purple"};
  const std::vector<std::string> marks{"Red", "Yellow", "Blue", "Green", "Purple"};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    engine::Sprites::Add("Sprites/Bubbles/" + colors[i]);
    engine::Sprites::Add("Sprites/Marks/" + marks[i]);
    engine::Sprites::Add("Sprites/Bubbles/pixie/" + colors[i]);
    for (std::size_t j = i + 1; j < colors.size(); ++j) engine::Sprites::Add("Sprites/Bubbles/" + colors[i] + " " + colors[j]);
  }
}

// A board of the shipped types: the factory with the shipped type index, their visuals,
// the burst and clone-mask pools, sound on, and level play installed. The stage and the
// factory's spawn parent both sit at the origin, so local and world positions agree.
class ColorSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AddColorSprites();
    engine::Prefabs::Register("Prefabs/Bubbles/color", ColorVisual());
    engine::Prefabs::Register("Prefabs/Bubbles/diamond", PlainVisual("diamond"));
    engine::Prefabs::Register("Prefabs/Bubbles/stone", PlainVisual("stone"));
    RegisterTypeVisuals();
    engine::GameObject* root = engine::GameObject::Create("bubble factory");
    factory = root->AddComponent<_BubbleFactory>();
    factory->spawnPoint = engine::GameObject::Create("spawn", root->transform())->transform();
    factory->bubblePref = TestBubbleTemplate();
    RegisterColorTypes();
    PlacePool<ColorMatchPool>(ColorEraseEffect(), 2);
    PlacePool<ColoratioMaskPool>(CloneMask(), 2);
    stage = engine::GameObject::Create("stage")->transform();
    _ApplicationModel::ClearColorBuffer();
    _ApplicationModel::SetColorMaskThisGame(BubbleColor::Null);
    _ApplicationModel::SetSoundTrigger(true);
    BoardPlay::Install(&play);
    engine::Audio::recorder().Clear();
  }
  void TearDown() override {
    BoardPlay::Uninstall(&play);
    EngineTest::TearDown();
  }

  // A bubble of the pool name, set up with the states of mask (not reversed) and placed at at,
  // in cell (row, col).
  _BubbleBaseController* Place(const std::string& name, BubbleType type, BubbleColor color, int stateMask,
                               engine::Vector3 at, int row, int col, bool onStage = true) {
    engine::GameObject* object = factory->GetPoolObject(name);
    if (object == nullptr) return nullptr;
    auto* bubble = object->GetComponent<_BubbleBaseController>();
    bubble->InitalizeBubble(type, color, _ApplicationModel::InverseBinary16(stateMask), 0, true);
    object->transform()->SetParent(stage, false);
    object->transform()->SetLocalPosition(at);
    bubble->SetRowCol(HexagonPoint(row, col, 0, EraseType::Null));
    bubble->SetIsOnStage(onStage);
    return bubble;
  }

  // A bubble of the pool name, set up and placed on the board at (x, y).
  template <class T = _TypeColorController>
  T* Make(const char* name, BubbleType type, BubbleColor color, engine::Vector3 at = {}, bool onStage = true) {
    _BubbleBaseController* bubble = Place(name, type, color, 0, at, 0, 0, onStage);
    return bubble != nullptr ? bubble->gameObject()->GetComponent<T>() : nullptr;
  }

  // Parked in its own pool list.
  bool Parked(const _BubbleBaseController* bubble, const std::string& key) const {
    const auto found = factory->bubblePool().find(key);
    if (found == factory->bubblePool().end()) return false;
    const auto& copies = found->second;
    return !bubble->gameObject()->activeSelf() &&
           std::any_of(copies.begin(), copies.end(), [bubble](const auto& ref) { return ref == bubble->gameObject(); });
  }

  static int Played(const std::string& sound) {
    const std::vector<std::string>& calls = engine::Audio::recorder().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&sound](const std::string& call) {
      return call.rfind("play " + sound + " ", 0) == 0;
    }));
  }

  // The one burst handed out, or nullptr.
  static engine::GameObject* Burst() {
    for (const auto& ref : ColorMatchPool::Instance()->poolSet) {
      if (ref.IsAlive() && ref->activeSelf()) return ref.Get();
    }
    return nullptr;
  }

  static const std::string& Sprite(const _BubbleBaseController* bubble) { return bubble->SelfRenderer()->sprite(); }

  _BubbleFactory* factory = nullptr;
  engine::Transform* stage = nullptr;
  RecordingPlay play;
};

} // namespace Test_Version::testing
