/*
 * Sets up creature tests: a level play that records what it is told, plus small prefabs of a bee,
 * a bird and plain effects, put into pools. A test places the pools, lets the creatures run
 * against CreaturePlay, then reads its lists and counters and asks Out which pooled copies are in
 * use. The overrides decide nothing themselves, so a test sets birdTarget and raises stepAfter on
 * its own.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/board_play.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/creatures/bird_controller.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "tests/game/board/overlays/overlay_test_scene.hpp"

namespace Test_Version::testing {

// Level play and the game window as the creatures meet them: what they queue, where a bird
// is counted (none: no game window), and how each bird ended.
class CreaturePlay final : public BoardPlay {
 public:
  engine::Event<>& onStepAfter() override { return stepAfter; }
  void RemoveFromProcessObjects(engine::Ref<engine::GameObject> object) override { removed.push_back(object); }
  // Entries stay in call order and repeats are kept, so an object queued twice shows up as two
  // entries.
  void AddLandingQueue(const std::string& key, engine::Ref<engine::GameObject> object) override {
    landing.emplace_back(key, object);
  }
  void AddPerformQueue(const std::string& key, engine::Ref<engine::GameObject> object) override {
    perform.emplace_back(key, object);
  }
  std::optional<engine::Vector3> BirdTarget() const override { return birdTarget; }
  void OnBirdRescued() override { ++rescued; }
  void OnBirdOut() override { ++out; }

  engine::Event<> stepAfter;
  std::vector<engine::Ref<engine::GameObject>> removed;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> landing;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> perform;
  std::optional<engine::Vector3> birdTarget;
  int rescued = 0;
  int out = 0;
};

// The needle point sits ahead of and below the bee's middle, as the shipped bee's does.
inline constexpr engine::Vector3 kNeedlePoint{0.4f, -0.2f, 0.0f};
inline constexpr float kAttackClipLength = 0.6f;

inline engine::Prefab BeeTemplate() {
  return engine::Prefab("bee", [](engine::GameObject& root) {
    auto* group = root.AddComponent<engine::SortingGroup>();
    engine::AnimatorController controller;
    controller.AddState("bee_fly", 0.5f, true);
    // The state returned by AddState is used at once to name its follow-up, so the attack leads
    // back to bee_fly.
    controller.AddState(_BeeController::kAttackState, _BeeController::kAttackClip, kAttackClipLength, false).nextState =
        "bee_fly";
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    // The point is a child of the root, so its offset is in the bee's own frame and follows the
    // bee. With no turn or scaling, a bee at (2, 1) has its needle at (2.4, 0.8).
    engine::GameObject* point = engine::GameObject::Create("niddle point", root.transform());
    point->transform()->SetLocalPosition(kNeedlePoint);
    auto* bee = root.AddComponent<_BeeController>();
    bee->beeStates = animator;
    bee->niddlePoint = point->transform();
    bee->sortingGroup = group;
  });
}

inline engine::Prefab BirdTemplate() {
  return engine::Prefab("bird", [](engine::GameObject& root) {
    // The children are made before the controller is added, so all six are in place when it
    // arrives.
    for (const char* child : {"red bird", "yellow bird", "blue bird", "green bird", "purple bird", "shadow"}) {
      engine::GameObject::Create(child, root.transform())->AddComponent<engine::SpriteRenderer>();
    }
    root.AddComponent<_BirdController>();
  });
}

inline engine::Prefab PlainEffect(const std::string& name) {
  return engine::Prefab(name, [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });
}

// The pools the creatures and the creature bubbles take from.
inline void PlaceCreaturePools() {
  PlacePool<BeePool>(BeeTemplate(), 2);
  PlacePool<BirdPool>(BirdTemplate(), 1);
  PlacePool<BirdRescuePool>(PlainEffect("bird rescue"), 1);
  PlacePool<NiddlePool>(PlainEffect("niddle"), 1);
  PlacePool<HiveMatchPool>(PlainEffect("hive match"), 1);
}

// Copies of the pool that are out and not back.
template <class Pool>
std::vector<engine::GameObject*> Out() {
  // The pool must be placed before this is called, since Instance is dereferenced. The result is a
  // snapshot of raw pointers: take it again after running more frames.
  std::vector<engine::GameObject*> out;
  for (const auto& ref : Pool::Instance()->poolSet) {
    // The liveness test comes first because activeSelf needs an object that still exists.
    if (ref.IsAlive() && ref->activeSelf()) out.push_back(ref.Get());
  }
  return out;
}

} // namespace Test_Version::testing
