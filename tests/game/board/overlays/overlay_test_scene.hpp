/*
 * Builds the scene for the overlay tests: a bubble with an open state mask, a turn event raised by
 * hand, overlay prefabs with animators, and a pool for each overlay and break effect.
 * PlaceOverlayTestPools has to run before the counting helpers, which read each pool through its
 * Instance(). A test then makes bubbles and compares how many copies are out before and after a
 * step.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/board_play.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/creatures/bat_controller.hpp"
#include "game/board/overlays/cobweb_controller.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/overlays/sniper_controller.hpp"
#include "tests/game/board/bubbles/test_bubble.hpp"

namespace Test_Version::testing {

// A colour bubble whose mask a test can set directly, as a strip does before a break.
class OverlayBubble final : public _BubbleBaseController {
 public:
  using _BubbleBaseController::SetStateMask;
  void RecycleBubble() override {
    // The colour is cleared before the object goes back, so an idle bubble does not keep the
    // colour of its last use.
    SetBubbleColor(Test_Version::BubbleColor::Null);
    recycleBubble(gameObject()->name());
  }
  bool checkCanErased(Test_Version::EraseType) override { return true; }

 protected:
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor color, int) override {
    SetBubbleColor(color);
  }
  // Erasing recycles at once, without an animation for the tests to wait for.
  void playEraseAnim(Test_Version::EraseType) override { RecycleBubble(); }
};

// Level play's turn event, as tests drive it.
class FakePlay final : public BoardPlay {
 public:
  // Hands out a reference to the public field, so the code under test subscribes to the same event
  // that a test raises and whose listeners it counts.
  engine::Event<>& onStepAfter() override { return stepAfter; }
  engine::Event<> stepAfter;
};

// Every animator state and trigger the overlays use; a trigger enters the state of its name.
inline engine::AnimatorController OverlayController() {
  engine::AnimatorController controller;
  for (const char* state : {"idle", "golem_close2open", "golem_open2close", "vine_idle", "dual_vine_idle",
                            "state_bat_move", "state_bat_idle", "state_bat_out", "cobweb_empty_idle", "cobweb_in",
                            "cobweb_out"}) {
    controller.AddState(state, 0.5f, true);
  }
  for (const char* trigger : {"match", "vine", "dual vine"}) {
    // The prefix tells a state entered by trigger from one entered by name: the trigger "vine"
    // leads to "after vine", not to "vine_idle".
    controller.AddState(std::string("after ") + trigger, 0.5f, true);
    controller.AddTransition("", trigger, std::string("after ") + trigger);
  }
  return controller;
}

inline void AddAnimator(engine::GameObject& object) {
  object.AddComponent<engine::Animator>()->SetController(OverlayController());
}

inline engine::Prefab PlainOverlay(const std::string& name) {
  return engine::Prefab(name, [](engine::GameObject& root) { AddAnimator(root); });
}

// A bat overlay carries the bat that flies off when the state breaks.
inline engine::Prefab BatOverlay() {
  return engine::Prefab("bat", [](engine::GameObject& root) {
    AddAnimator(root);
    root.AddComponent<_BatController>();
  });
}

inline engine::Prefab SniperOverlay() {
  return engine::Prefab("sniper", [](engine::GameObject& root) {
    AddAnimator(root);
    auto* sniper = root.AddComponent<_SniperController>();
    // Two renderers in each list, so a tint that reached only the first one would be noticed by a
    // test that walks them all.
    for (int i = 0; i < 2; ++i) {
      sniper->colorlation1.emplace_back(engine::GameObject::Create("ring", root.transform())->AddComponent<engine::SpriteRenderer>());
      sniper->colorlation2.emplace_back(engine::GameObject::Create("glow", root.transform())->AddComponent<engine::SpriteRenderer>());
    }
  });
}

inline engine::Prefab CobwebOverlay() {
  return engine::Prefab("cobweb", [](engine::GameObject& root) {
    auto* cobweb = root.AddComponent<_CobwebController>();
    // The slots exist already and are filled by reference. Each edge gets an animator of its own
    // because the edges fill and empty independently.
    for (auto& edge : cobweb->cobwebEdgeCtrls) {
      engine::GameObject* piece = engine::GameObject::Create("edge", root.transform());
      AddAnimator(*piece);
      edge = piece->AddComponent<_CobwebEdgeController>();
    }
  });
}

template <class Pool>
Pool* PlacePool(engine::Prefab prefab, int count = 1) {
  engine::GameObject* object = engine::GameObject::Create("pool", nullptr);
  // The object is off while the pool is added, which holds back its wake until SetActive(true). By
  // then poolPref and initialCnt are set, so the first copies come from the right prefab in the
  // right number.
  object->SetActive(false);
  auto* pool = object->AddComponent<Pool>();
  pool->poolPref = std::move(prefab);
  pool->initialCnt = count;
  object->SetActive(true);
  return pool;
}

// Copies a pool has handed out and not had back.
template <class Pool>
int HandedOut() {
  int out = 0;
  // A recycled copy stays in poolSet but is inactive, so the size of the set would count idle
  // copies too. IsAlive() is asked first because a destroyed copy must not be dereferenced.
  for (const auto& ref : Pool::Instance()->poolSet) out += ref.IsAlive() && ref->activeSelf() ? 1 : 0;
  return out;
}

inline void PlaceOverlayTestPools() {
  // Each pool starts with a single copy, so a test with two overlays of one kind also makes that
  // pool supply a second one.
  PlacePool<SniperStatePool>(SniperOverlay());
  PlacePool<CobwebStatePool>(CobwebOverlay());
  PlacePool<CobwebMatchPool>(PlainOverlay("cobweb match"));
  PlacePool<FreezeStatePool>(PlainOverlay("freeze"));
  PlacePool<FreezeMatchPool>(PlainOverlay("freeze match"));
  PlacePool<MucusStatePool>(PlainOverlay("mucus"));
  PlacePool<MucusMatchPool>(PlainOverlay("mucus match"));
  PlacePool<BatStatePool>(BatOverlay());
  PlacePool<GolemStatePool>(PlainOverlay("golem"));
  PlacePool<WaterStatePool>(PlainOverlay("water"));
  PlacePool<WaterMatchPool>(PlainOverlay("water match"));
  PlacePool<VineStatePool>(PlainOverlay("vine"));
  PlacePool<VineMatchPool>(PlainOverlay("vine match"));
}

// Everything every overlay pool has handed out.
inline int AllHandedOut() {
  // Summing over all the pools also reveals a copy left out in a pool that the test was not
  // looking at.
  return HandedOut<SniperStatePool>() + HandedOut<CobwebStatePool>() + HandedOut<CobwebMatchPool>() +
         HandedOut<FreezeStatePool>() + HandedOut<FreezeMatchPool>() + HandedOut<MucusStatePool>() +
         HandedOut<MucusMatchPool>() + HandedOut<BatStatePool>() + HandedOut<GolemStatePool>() +
         HandedOut<WaterStatePool>() + HandedOut<WaterMatchPool>() + HandedOut<VineStatePool>() +
         HandedOut<VineMatchPool>();
}

} // namespace Test_Version::testing
