#include "app/prefabs/boss_prefabs.hpp"

#include <string>
#include <utility>

#include "app/prefabs/sprite_looks.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/play/boss/boss_controller.hpp"
#include "game/play/boss/boss_mode_manager.hpp"
#include "game/play/boss/boss_pools.hpp"
#include "game/play/controller/game_manager.hpp"

namespace app {
namespace {

// Over the bubbles, under the effects.
constexpr int kBossOrder = 20;
constexpr int kBossEffectOrder = 40;
// The boss stands over its cell and spills onto its neighbours.
constexpr float kBossSize = 1.9f;
constexpr int kPoolCopies = 3;

engine::SpriteRenderer* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                engine::Vector2 size) {
  return AddSlicedSprite(engine::GameObject::Create(name, parent), sprite, size);
}

// The look's states; a dead boss shows its beaten face until the next Boss level resets it.
engine::AnimatorController BossStates(const std::string& name) {
  engine::AnimatorController controller;
  controller.name = name;
  const std::string face = "Sprites/Creatures/" + name;
  controller.AddState("boss_idle", 1.0f, true);
  controller.AddState(Test_Version::_BossController::kInjuredState, 0.5f, false).nextState = "boss_idle";
  controller.AddState(Test_Version::_BossController::kAttackState, 0.6f, false).nextState = "boss_idle";
  controller.AddState("boss_dead", 1.0f, false);
  controller.AddTransition("", Test_Version::_BossController::kDieTrigger, "boss_dead");
  for (engine::AnimationClip& clip : controller.animationClips) clip.sprite = face;
  controller.FindClip("boss_dead")->sprite = face + " dead";
  return controller;
}

// A bullet or a hit: a picture that idles in flight and bursts on arrival.
void BuildEffect(engine::GameObject& root, const std::string& sprite, engine::Vector2 size) {
  root.AddComponent<engine::SortingGroup>()->SetSortingOrder(kBossEffectOrder);
  Picture(root.transform(), "look", sprite, size);
  engine::AnimatorController controller;
  controller.name = root.name();
  controller.AddState("fly", 1.0f, true);
  controller.AddState(Test_Version::kBossEffectState, 0.5f, false);
  root.AddComponent<engine::Animator>()->SetController(std::move(controller));
}

template <class Pool>
void PlacePool(engine::Transform* parent, const char* name, engine::Prefab prefab) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->SetActive(false);
  Pool* pool = object->AddComponent<Pool>();
  pool->poolPref = std::move(prefab);
  pool->initialCnt = kPoolCopies;
  object->SetActive(true);
}

} // namespace

void PlaceBossMode(Test_Version::_GameManager* manager, engine::Transform* stageContent) {
  // At the content's origin, so the content's cell centres are the tracks' local positions.
  engine::GameObject* modeObject = engine::GameObject::Create("boss mode manager", stageContent);
  modeObject->SetActive(false);
  auto* mode = modeObject->AddComponent<Test_Version::_BossModeManager>();

  engine::GameObject* bossObject = engine::GameObject::Create("boss", modeObject->transform());
  // The aim treats the boss as it treats a bubble: shots stop at it and settle around it.
  bossObject->SetTag("Placeable");
  bossObject->AddComponent<engine::CircleCollider2D>()->SetRadius(
      Test_Version::_BubbleBaseController::kFallbackColliderRadius);
  auto* boss = bossObject->AddComponent<Test_Version::_BossController>();
  for (int index = 1; index <= kBossLooks; ++index) {
    const std::string name = "boss " + std::to_string(index);
    engine::GameObject* look = engine::GameObject::Create(name, bossObject->transform());
    look->AddComponent<engine::SortingGroup>()->SetSortingOrder(kBossOrder);
    // The animator shows its clips' faces through the look's own renderer.
    AddSlicedSprite(look, "Sprites/Creatures/" + name, {kBossSize, kBossSize});
    auto* animator = look->AddComponent<engine::Animator>();
    animator->SetController(BossStates(name));
    boss->bossStateSet.emplace_back(animator);
    look->SetActive(false);
  }
  mode->bossCtrl = boss;
  manager->bossModeManager = mode;

  engine::Transform* poolParent = engine::GameObject::Create("boss pools")->transform();
  PlacePool<BossBulletPool>(poolParent, "BossBulletPool", engine::Prefab("boss bullet", [](engine::GameObject& root) {
                              BuildEffect(root, "Sprites/Effects/boss bullet", {0.7f, 0.7f});
                            }));
  PlacePool<HitBossPool>(poolParent, "HitBossPool", engine::Prefab("boss hit", [](engine::GameObject& root) {
                           BuildEffect(root, "Sprites/Effects/boss hit", {0.6f, 0.6f});
                         }));
}

} // namespace app
