/*
 * Builds the templates for the overlays on bubbles and for their break effects, and hands them to
 * their pools. Tables of Clip and Trigger describe the animations, and AddAnimator turns them into
 * a controller. Simple covers the common case of one sprite with such a table, while Sniper,
 * Cobweb and Bat add children or controllers of their own. RegisterOverlayPrefabs and
 * PlaceOverlayPools each construct a Templates set: the first files it by name, the second passes
 * it straight to the pools. Placing the pools therefore doesn't read the registry, and neither
 * function needs the other to have run.
 */
#include "app/prefabs/overlay_prefabs.hpp"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/creatures/bat_controller.hpp"
#include "game/board/overlays/cobweb_controller.hpp"
#include "game/board/overlays/cobweb_edge_controller.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/overlays/sniper_controller.hpp"

namespace app {
namespace {

constexpr const char* kPath = "Prefabs/States/";

// One animator state as AddAnimator builds it. The tables below fill it by position, so a new
// field belongs at the end and needs a default.
struct Clip {
  const char* state;
  float length;
  bool loop;
  const char* next;  // entered when a one-shot ends; nullptr: stay
  const char* sprite = nullptr;  // shown while the clip plays; nullptr: the object's own
};

// Firing name enters state. The two are often the same word, but need not be: on the vine break
// effect "dual vine" enters "dual_vine_break".
struct Trigger {
  const char* name;
  const char* state;
};

// Sets no size or sorting order, so the renderer's defaults apply. The renderer is returned for
// callers that store it, as Sniper does.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* sprite) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  return renderer;
}

// First clip is the default state; each trigger enters its own one-shot state from any state.
void AddAnimator(engine::GameObject& object, const std::vector<Clip>& clips, const std::vector<Trigger>& triggers = {}) {
  engine::AnimatorController controller;
  controller.name = object.name();
  for (const Clip& clip : clips) {
    engine::AnimatorState& state = controller.AddState(clip.state, clip.length, clip.loop);
    if (clip.next != nullptr) state.nextState = clip.next;
    // The sprite belongs to the clip, not the state, so it is looked up through the clip name that
    // AddState gave the state.
    if (clip.sprite != nullptr) controller.FindClip(state.clip)->sprite = clip.sprite;
  }
  for (const Trigger& trigger : triggers) {
    // A trigger's state is created here, so it must not be listed among the clips as well. It
    // lasts half a second and has no next state, so the object stays in it until another trigger
    // or a direct change of state.
    controller.AddState(trigger.state, 0.5f, false);
    // The empty source name is what makes the transition open from any state.
    controller.AddTransition("", trigger.name, trigger.state);
  }
  object.AddComponent<engine::Animator>()->SetController(std::move(controller));
}

engine::Prefab Sniper() {
  return engine::Prefab("sniper state", [](engine::GameObject& root) {
    AddAnimator(root, {{"idle", 1.0f, true, nullptr}}, {{"match", "match"}});
    auto* sniper = root.AddComponent<Test_Version::_SniperController>();
    engine::GameObject* ring = engine::GameObject::Create("ring", root.transform());
    engine::GameObject* sight = engine::GameObject::Create("sight", root.transform());
    // The root has no picture of its own. The ring and the sight go into separate lists, so the
    // controller can treat them apart.
    sniper->colorlation1.emplace_back(AddSprite(*ring, "Sprites/States/snipe"));
    sniper->colorlation2.emplace_back(AddSprite(*sight, "Sprites/States/snipe hint"));
  });
}

engine::Prefab Cobweb() {
  return engine::Prefab("cobweb state", [](engine::GameObject& root) {
    AddSprite(root, "Sprites/States/cobweb");
    auto* cobweb = root.AddComponent<Test_Version::_CobwebController>();
    // Neighbour order: upper-left, upper-right, left, right, lower-left, lower-right.
    static constexpr const char* kEdges[] = {"upper left", "upper right", "left", "right", "lower left",
                                             "lower right"};
    // The count comes from the controller, while kEdges holds six names, so the two have to agree
    // if either changes.
    for (int i = 0; i < Test_Version::_CobwebController::kEdgeCount; ++i) {
      engine::GameObject* piece = engine::GameObject::Create(kEdges[i], root.transform());
      piece->transform()->SetLocalEulerAngles({0.0f, 0.0f, 60.0f * static_cast<float>(i)});
      AddSprite(*piece, "Sprites/States/cobweb edge");
      // An edge starts out in the empty state. "cobweb_in" has no next state and so holds once it
      // has played, while "cobweb_out" leads back to empty, ready for the next web.
      AddAnimator(*piece, {{"cobweb_empty_idle", 1.0f, true, nullptr},
                           {"cobweb_in", 0.3f, false, nullptr},
                           {"cobweb_out", 0.3f, false, "cobweb_empty_idle"}});
      // The index is the neighbour's place in the order above, so reordering kEdges would change
      // which neighbour a piece stands for.
      cobweb->cobwebEdgeCtrls[static_cast<std::size_t>(i)] = piece->AddComponent<_CobwebEdgeController>();
    }
  });
}

// Makes a template of one sprite and, if any clips or triggers are given, an animator. The lists
// are copied into vectors because the lambda runs after this call, when the initializer lists'
// arrays are gone. The strings are kept as bare pointers, so callers must pass literals or text
// that lives as long as the prefab.
engine::Prefab Simple(const char* name, const char* sprite, std::initializer_list<Clip> clips,
                      std::initializer_list<Trigger> triggers = {}) {
  std::vector<Clip> clipList(clips);
  std::vector<Trigger> triggerList(triggers);
  return engine::Prefab(name, [sprite, clipList, triggerList](engine::GameObject& root) {
    AddSprite(root, sprite);
    // With both lists empty, as for the needle, the object gets no animator at all.
    if (!clipList.empty() || !triggerList.empty()) AddAnimator(root, clipList, triggerList);
  });
}

// The same object sits on a bubble as its bat state and flies off when the state breaks.
engine::Prefab Bat() {
  return engine::Prefab("bat state", [](engine::GameObject& root) {
    AddSprite(root, "Sprites/States/bat");
    // All three states loop and none names a next one, so the bat changes state only when code
    // tells it to.
    AddAnimator(root, {{"state_bat_idle", 1.0f, true, nullptr},
                       {"state_bat_move", 0.5f, true, nullptr},
                       {"state_bat_out", 0.5f, true, nullptr}});
    root.AddComponent<Test_Version::_BatController>();
  });
}

// Each member is built by its own initializer, so declaring a Templates makes the whole set. A new
// template needs a member here, an entry in RegisterOverlayPrefabs and, if it is pooled, a Place
// call.
struct Templates {
  engine::Prefab sniper = Sniper();
  engine::Prefab cobweb = Cobweb();
  engine::Prefab cobwebMatch = Simple("cobweb match", "Sprites/Effects/cobweb break", {{"play", 1.0f, false, nullptr}});
  engine::Prefab freeze = Simple("freeze state", "Sprites/States/freeze", {{"idle", 1.0f, true, nullptr}}, {{"match", "match"}});
  engine::Prefab freezeMatch = Simple("freeze match", "Sprites/Effects/ice break", {{"play", 1.0f, false, nullptr}});
  engine::Prefab mucus = Simple("mucus state", "Sprites/States/mucus", {{"idle", 1.0f, true, nullptr}});
  engine::Prefab mucusMatch = Simple("mucus match", "Sprites/Effects/mucus break", {{"play", 1.0f, false, nullptr}});
  engine::Prefab bat = Bat();
  // The first clip is the default, so a new golem shows closed. Neither clip has a next state, so
  // the golem keeps its last look until the other clip is played.
  engine::Prefab golem = Simple("golem state", "Sprites/States/golem closed",
                                {{"golem_open2close", 0.5f, false, nullptr, "Sprites/States/golem closed"},
                                 {"golem_close2open", 0.5f, false, nullptr, "Sprites/States/golem open"}});
  engine::Prefab water = Simple("water state", "Sprites/States/water", {{"idle", 1.0f, true, nullptr}}, {{"match", "match"}});
  engine::Prefab waterMatch = Simple("water match", "Sprites/Effects/water break", {{"play", 1.0f, false, nullptr}});
  // One object serves both vine strengths: each looping clip brings its own sprite, and changing
  // state swaps the look.
  engine::Prefab vine = Simple("vine state", "Sprites/States/vine",
                               {{"vine_idle", 1.0f, true, nullptr, "Sprites/States/vine"},
                                {"dual_vine_idle", 1.0f, true, nullptr, "Sprites/States/dual vine"}});
  // The other break effects start in "play", but this one waits in "empty" until a trigger says
  // which of the two breaks to play.
  engine::Prefab vineMatch = Simple("vine match", "Sprites/Effects/vine break", {{"empty", 1.0f, true, nullptr}},
                                    {{"vine", "vine_break"}, {"dual vine", "dual_vine_break"}});
  engine::Prefab hiveMatch = Simple("hive match", "Sprites/Effects/hive break", {{"play", 1.0f, false, nullptr}});
  engine::Prefab coloratioMask = Simple("coloration mask", "Sprites/States/coloration mask", {});
  engine::Prefab niddle = Simple("niddle", "Sprites/Effects/needle", {});
  engine::Prefab diamondEff = Simple("diamond eff", "Sprites/Effects/diamond", {});
  engine::Prefab freezeEff = Simple("freeze eff", "Sprites/Effects/freeze", {});
  engine::Prefab waterEff = Simple("water eff", "Sprites/Effects/water", {});
};

// Sets up a pool object with its template and the number of copies to make at the start, 5 unless
// the caller says otherwise. The prefab is passed in directly rather than loaded by path.
template <class Pool>
void Place(engine::Transform* parent, const char* name, const engine::Prefab& prefab, int count = 5) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  const bool wasActive = object->activeSelf();
  // The pool makes its copies when it wakes: the template goes in first.
  object->SetActive(false);
  auto* pool = object->AddComponent<Pool>();
  pool->poolPref = prefab;
  pool->initialCnt = count;
  object->SetActive(wasActive);
}

} // namespace

void RegisterOverlayPrefabs() {
  const Templates t;
  for (const engine::Prefab* prefab :
       {&t.sniper, &t.cobweb, &t.cobwebMatch, &t.freeze, &t.freezeMatch, &t.mucus, &t.mucusMatch, &t.bat, &t.golem,
        &t.water, &t.waterMatch, &t.vine, &t.vineMatch, &t.hiveMatch, &t.coloratioMask, &t.niddle, &t.diamondEff,
        &t.freezeEff, &t.waterEff}) {
    // The key is built from the prefab's own name, so t.sniper is filed as "Prefabs/States/sniper
    // state". Renaming a prefab also changes the path it must be loaded by.
    engine::Prefabs::Register(std::string(kPath) + prefab->name(), *prefab);
  }
}

void PlaceOverlayPools(engine::Transform* parent) {
  const Templates t;
  Place<SniperStatePool>(parent, "SniperStatePool", t.sniper);
  Place<CobwebStatePool>(parent, "CobwebStatePool", t.cobweb);
  Place<CobwebMatchPool>(parent, "CobwebMatchPool", t.cobwebMatch);
  Place<FreezeStatePool>(parent, "FreezeStatePool", t.freeze);
  Place<FreezeMatchPool>(parent, "FreezeMatchPool", t.freezeMatch);
  Place<MucusStatePool>(parent, "MucusStatePool", t.mucus);
  Place<MucusMatchPool>(parent, "MucusMatchPool", t.mucusMatch);
  Place<BatStatePool>(parent, "BatStatePool", t.bat);
  Place<GolemStatePool>(parent, "GolemStatePool", t.golem);
  Place<WaterStatePool>(parent, "WaterStatePool", t.water);
  Place<WaterMatchPool>(parent, "WaterMatchPool", t.waterMatch);
  Place<VineStatePool>(parent, "VineStatePool", t.vine);
  Place<VineMatchPool>(parent, "VineMatchPool", t.vineMatch);
  Place<HiveMatchPool>(parent, "HiveMatchPool", t.hiveMatch);
  Place<ColoratioMaskPool>(parent, "ColoratioMaskPool", t.coloratioMask);
  Place<NiddlePool>(parent, "NiddlePool", t.niddle);
  // The last three pools start with a single copy instead of five.
  Place<DiamondEffPool>(parent, "DiamondEffPool", t.diamondEff, 1);
  Place<FreezeEffPool>(parent, "FreezeEffPool", t.freezeEff, 1);
  Place<WaterEffPool>(parent, "WaterEffPool", t.waterEff, 1);
}

} // namespace app
