/*
 * Puts state overlays on bubbles and takes them off again, moving pooled objects in and out of the
 * bubble's slots. KindOf maps a state to a Kind, whose slot and pool functions let TakeInto and
 * RecycleKind serve every overlay with the same code. Build fills the slot and starts the
 * animation, while Break schedules delayed work that removes, detaches or hides the overlay. Two
 * tables keyed by bubble hold the event connections, and these must be dropped whenever the
 * overlay they belong to leaves the bubble. Delayed callbacks hold Refs and look them up again,
 * because the bubble may be gone by then.
 */
#include "game/board/overlays/state_builders.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/board_play.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/creatures/bat_controller.hpp"
#include "game/board/overlays/cobweb_controller.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/overlays/sniper_controller.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

// The bubble's private side that the overlays touch: the mask and the rebuild.
struct StateBuilderAccess {
  static void SetStateMask(_BubbleBaseController& bubble, StateType mask) { bubble.stateMask = mask; }
  static void Rebuild(_BubbleBaseController& bubble) { bubble.initalizeBubbleState(); }
};

namespace {

using Slot = engine::Ref<engine::GameObject> _BubbleBaseController::*;
using Take = engine::GameObject* (*)(engine::Transform* parent);
using Give = void (*)(engine::GameObject* object);

constexpr float kEffectLife = 2.0f;
// Where an overlay that stays attached after its break is kept out of sight.
constexpr engine::Vector3 kOutOfSight{0.0f, 1000.0f, 0.0f};

// Each instantiation is a plain function, which is what lets a Kind or an EffectBreak store it as
// a pointer. The result is null when the scene has no such pool, so callers check it before use.
template <class Pool>
engine::GameObject* TakeFrom(engine::Transform* parent) {
  Pool* pool = Pool::Instance();
  if (pool == nullptr) {
    engine::Log::Error("state overlays: no pool in the scene for this overlay");
    return nullptr;
  }
  return pool->GetPoolObject(parent);
}

template <class Pool>
void GiveTo(engine::GameObject* object) {
  // A null object or a missing pool is ignored, so a delayed return can run after its object or
  // the pool has gone.
  if (object == nullptr) return;
  if (Pool* pool = Pool::Instance()) pool->RecyclePoolObject(object);
}

// One overlay kind: its slot on the bubble and its pool.
struct Kind {
  // A pointer to member: bubble.*kind.slot selects the matching field on whichever bubble is
  // passed in.
  Slot slot;
  Take take;
  Give give;
};

// The address of each constant is its identity: it is part of the recycle key and RecycleKind
// compares against &kGolem. Pass these by reference or pointer, since a copy would match no entry.
const Kind kSniper{&_BubbleBaseController::snipeState, &TakeFrom<SniperStatePool>, &GiveTo<SniperStatePool>};
const Kind kCobweb{&_BubbleBaseController::cobwebState, &TakeFrom<CobwebStatePool>, &GiveTo<CobwebStatePool>};
const Kind kFreeze{&_BubbleBaseController::freezeState, &TakeFrom<FreezeStatePool>, &GiveTo<FreezeStatePool>};
const Kind kMucus{&_BubbleBaseController::mucusState, &TakeFrom<MucusStatePool>, &GiveTo<MucusStatePool>};
const Kind kBat{&_BubbleBaseController::batState, &TakeFrom<BatStatePool>, &GiveTo<BatStatePool>};
const Kind kGolem{&_BubbleBaseController::golemState, &TakeFrom<GolemStatePool>, &GiveTo<GolemStatePool>};
const Kind kWater{&_BubbleBaseController::waterState, &TakeFrom<WaterStatePool>, &GiveTo<WaterStatePool>};
const Kind kVine{&_BubbleBaseController::vineState, &TakeFrom<VineStatePool>, &GiveTo<VineStatePool>};

// Expects a single state bit. A combined mask that equals none of the cases gives nullptr, on
// which Build and Recycle do nothing. The two golem states share one Kind, as do the two vines, so
// switching within a pair keeps the same overlay object.
const Kind* KindOf(StateType state) {
  switch (state) {
    case StateType::sniper: return &kSniper;
    case StateType::cobweb: return &kCobweb;
    case StateType::freeze: return &kFreeze;
    case StateType::mucus: return &kMucus;
    case StateType::bat: return &kBat;
    case StateType::golem_off:
    case StateType::golem_on: return &kGolem;
    case StateType::water: return &kWater;
    case StateType::dual_vine:
    case StateType::vine: return &kVine;
  }
  return nullptr;
}

int Bits(StateType state) { return static_cast<int>(state); }

// The recycle handlers in the bubbles' onRecycleCallback, one by bubble and overlay kind.
using RecycleKey = std::tuple<std::uint32_t, std::uint32_t, const Kind*>;
using RecycleHandlers = std::map<RecycleKey, engine::Connection>;
struct RecycleTag {};
RecycleHandlers& Recycles() { return engine::ProcessStatic<RecycleTag, RecycleHandlers>(); }
// Index and generation both enter the key, so bubbles that share an index but differ in generation
// have separate entries.
RecycleKey RecycleKeyOf(const _BubbleBaseController& bubble, const Kind& kind) {
  return {bubble.id().index, bubble.id().generation, &kind};
}

// Disconnects before erasing, because the table entry is the handle kept here for ending the
// subscription. Finding no entry is normal: a break may already have dropped the handler that
// RecycleKind drops again later.
void DropRecycleHandler(_BubbleBaseController& bubble, const Kind& kind) {
  const auto found = Recycles().find(RecycleKeyOf(bubble, kind));
  if (found == Recycles().end()) return;
  found->second.Disconnect();
  Recycles().erase(found);
}

// The golem subscriptions to the turn event, by bubble.
using GolemKey = std::pair<std::uint32_t, std::uint32_t>;
using GolemConnections = std::map<GolemKey, engine::Connection>;
struct GolemTag {};
GolemConnections& Golems() { return engine::ProcessStatic<GolemTag, GolemConnections>(); }
GolemKey KeyOf(const _BubbleBaseController& bubble) { return {bubble.id().index, bubble.id().generation}; }

void UnsubscribeGolem(_BubbleBaseController& bubble) {
  const auto found = Golems().find(KeyOf(bubble));
  if (found == Golems().end()) return;
  found->second.Disconnect();
  Golems().erase(found);
}

// Leaves at most one turn subscription per bubble by ending the earlier one first; two would
// toggle the golem twice per turn and cancel out. Without a current BoardPlay no entry is stored,
// so a later Build tries again.
void SubscribeGolem(_BubbleBaseController& bubble) {
  UnsubscribeGolem(bubble);
  BoardPlay* play = BoardPlay::Current();
  if (play == nullptr) return;
  engine::Ref<_BubbleBaseController> ref(&bubble);
  Golems()[KeyOf(bubble)] = play->onStepAfter().Add([ref] {
    if (_BubbleBaseController* alive = ref.Get()) StateBuilders::changeGolemStateAfterStep(*alive);
  });
}

// Called by the recycle handler, by delayed breaks and by Recycle. Whichever comes first empties
// the slot, and later calls return at the null check, so one overlay is not given back twice. The
// golem leaves the turn event here as well, otherwise a bubble without its overlay would go on
// toggling.
void RecycleKind(_BubbleBaseController& bubble, const Kind& kind) {
  engine::Ref<engine::GameObject>& slot = bubble.*kind.slot;
  engine::GameObject* overlay = slot.Get();
  if (overlay == nullptr) return;
  if (&kind == &kGolem) UnsubscribeGolem(bubble);
  kind.give(overlay);
  slot = nullptr;
  DropRecycleHandler(bubble, kind);
}

// Fills the slot when empty; true when an overlay was newly taken.
bool TakeInto(_BubbleBaseController& bubble, const Kind& kind) {
  engine::Ref<engine::GameObject>& slot = bubble.*kind.slot;
  if (slot.IsAlive()) {
    // Kept attached after a break (bat, golem) it may be out of sight: shown again now.
    slot->transform()->SetLocalPosition(engine::Vector3::zero());
    return false;
  }
  engine::GameObject* overlay = kind.take(bubble.StateBirthParent());
  if (overlay == nullptr) return false;
  slot = overlay;
  engine::Ref<_BubbleBaseController> ref(&bubble);
  const Kind* recycled = &kind;
  // Ends the previous handler for this bubble and kind before its table entry is overwritten, so
  // recycling the bubble triggers one handler per kind.
  DropRecycleHandler(bubble, kind);
  Recycles()[RecycleKeyOf(bubble, kind)] = bubble.onRecycleCallback.Add([ref, recycled] {
    if (_BubbleBaseController* alive = ref.Get()) RecycleKind(*alive, *recycled);
  });
  return true;
}

void PlayOn(engine::GameObject* object, const char* state) {
  if (object == nullptr) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(state);
}

void TriggerOn(engine::GameObject* object, const char* trigger) {
  if (object == nullptr) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// beforeMatch after waitTime seconds, afterMatch 2 s after that; either may be empty.
void onMatchState(float waitTime, std::function<void()> beforeMatch, std::function<void()> afterMatch) {
  DelayToInvoke::DelayToInvokeBySecond(
      [before = std::move(beforeMatch), after = std::move(afterMatch)] {
        if (before) before();
        if (after) DelayToInvoke::DelayToInvokeBySecond(after, kEffectLife);
      },
      waitTime);
}

// Only a bubble in use gets overlays back: one parked in the factory before its break ran
// would otherwise keep an overlay its next use does not have.
void RebuildIfInUse(_BubbleBaseController& bubble) {
  if (bubble.gameObject()->activeSelf()) StateBuilderAccess::Rebuild(bubble);
}

// The effect gets no parent and only copies the bubble's position, so it does not depend on the
// bubble afterwards. The bubble is dereferenced unchecked, so callers confirm that it is alive
// first.
engine::GameObject* PlaceEffect(Take take, const engine::Ref<_BubbleBaseController>& bubble) {
  engine::GameObject* effect = take(nullptr);
  if (effect != nullptr) effect->transform()->SetPosition(bubble->transform()->position());
  return effect;
}

// The breaks that end in an effect from a pool: cobweb, freeze, mucus, water, vine, dual vine.
struct EffectBreak {
  const Kind* overlay;  // returned at w; nullptr for dual vine, whose overlay stays
  Take takeEffect;
  Give giveEffect;
  const char* sound;    // nullptr: none
  const char* trigger;  // on the effect; nullptr: none
  bool haptic;
};

// Drops the recycle handler at once, so a bubble recycled during the wait keeps its overlay until
// the delayed step returns it through RecycleKind. Dual vine passes no overlay: the object stays
// in the slot it shares with vine, and the rebuild can switch it to the single vine animation.
void BreakWithEffect(_BubbleBaseController& bubble, const EffectBreak& breakInfo, float wait) {
  if (breakInfo.overlay != nullptr) DropRecycleHandler(bubble, *breakInfo.overlay);
  engine::Ref<_BubbleBaseController> ref(&bubble);
  // Shared by both callbacks: the first stores the effect it took, the second gives it back. If
  // the bubble had gone, it stays empty and giving it back does nothing.
  auto effect = std::make_shared<engine::Ref<engine::GameObject>>();
  onMatchState(
      wait,
      [ref, breakInfo, effect] {
        _BubbleBaseController* alive = ref.Get();
        if (alive == nullptr) return;
        if (breakInfo.haptic) engine::Haptics::Light();
        if (breakInfo.sound != nullptr) _MusicManager::PlaySoundEffectByName(breakInfo.sound);
        if (breakInfo.overlay != nullptr) RecycleKind(*alive, *breakInfo.overlay);
        *effect = PlaceEffect(breakInfo.takeEffect, ref);
        if (breakInfo.trigger != nullptr) TriggerOn(effect->Get(), breakInfo.trigger);
        RebuildIfInUse(*alive);
      },
      [breakInfo, effect] { breakInfo.giveEffect(effect->Get()); });
}

// Detaches the overlay immediately instead of at the end of the wait. The slot is then free for a
// new sniper overlay, while the delayed callbacks keep their own reference to play "match" and
// return the old one 2 s later.
void BreakSniper(_BubbleBaseController& bubble, float wait) {
  engine::Ref<engine::GameObject> detached = bubble.snipeState;
  if (engine::GameObject* overlay = detached.Get()) overlay->transform()->SetParent(nullptr, true);
  bubble.snipeState = nullptr;
  // RecycleKind returns early on an empty slot and would not remove the handler, so it is dropped
  // explicitly here.
  DropRecycleHandler(bubble, kSniper);
  engine::Ref<_BubbleBaseController> ref(&bubble);
  onMatchState(
      wait,
      [ref, detached] {
        TriggerOn(detached.Get(), "match");
        if (_BubbleBaseController* alive = ref.Get()) RebuildIfInUse(*alive);
      },
      [detached] { GiveTo<SniperStatePool>(detached.Get()); });
}

// Either _BatController takes over the bat or the bat returns to the pool at once; no other return
// is scheduled here, since BreakBat passes no second callback.
void SendBatOff(engine::GameObject* bat) {
  if (auto* flier = bat->GetComponent<_BatController>()) {
    flier->OutGround();
    return;
  }
  engine::Log::Error("state overlays: the bat '" + bat->name() + "' has no _BatController; it goes back at once");
  GiveTo<BatStatePool>(bat);
}

// A second bat from the pool plays the exit, while the bubble's own bat is only moved out of sight
// and stays in its slot. Its recycle handler therefore stays connected, to return it when the
// bubble is recycled; until then TakeInto can bring it back into view.
void BreakBat(_BubbleBaseController& bubble, float wait) {
  engine::Ref<_BubbleBaseController> ref(&bubble);
  onMatchState(
      wait,
      [ref] {
        _BubbleBaseController* alive = ref.Get();
        if (alive == nullptr) return;
        if (engine::GameObject* bat = PlaceEffect(&TakeFrom<BatStatePool>, ref)) {
          PlayOn(bat, "state_bat_out");
          SendBatOff(bat);
        }
        if (engine::GameObject* own = alive->batState.Get()) own->transform()->SetPosition(kOutOfSight);
      },
      nullptr);
}

void BreakGolem(_BubbleBaseController& bubble, float wait) {
  // Unsubscribes before the wait, so a turn ending in the meantime cannot toggle a golem that is
  // already breaking. The overlay itself keeps its slot and recycle handler, as with the bat.
  UnsubscribeGolem(bubble);
  engine::Ref<_BubbleBaseController> ref(&bubble);
  onMatchState(
      wait,
      [ref] {
        _BubbleBaseController* alive = ref.Get();
        if (alive == nullptr) return;
        if (engine::GameObject* golem = alive->golemState.Get()) golem->transform()->SetLocalPosition(kOutOfSight);
      },
      nullptr);
}

} // namespace

namespace StateBuilders {

void Build(_BubbleBaseController& bubble, StateType state) {
  const Kind* kind = KindOf(state);
  if (kind == nullptr) return;
  // Setup that belongs to a new overlay depends on this flag, so repeated rebuilds leave a
  // sniper's tint and a cobweb's edges alone.
  const bool fresh = TakeInto(bubble, *kind);
  engine::GameObject* overlay = (bubble.*kind->slot).Get();
  switch (state) {
    case StateType::sniper:
      if (fresh) {
        if (auto* sniper = overlay->GetComponent<_SniperController>()) sniper->InitColor(bubble.BubbleColor());
      }
      break;
    case StateType::cobweb:
      if (fresh) {
        // Starts from 0; the real neighbour mask arrives separately through SetCobwebEdgeInfo.
        if (auto* cobweb = overlay->GetComponent<_CobwebController>()) cobweb->InitCobwebState(0);
      }
      break;
    case StateType::golem_off:
    case StateType::golem_on:
      // An overlay kept after BreakGolem has lost its subscription and needs a new one. The table
      // check also stops a rebuild started by the turn event from replacing the subscription that
      // is currently running.
      if (fresh || (overlay != nullptr && !Golems().contains(KeyOf(bubble)))) SubscribeGolem(bubble);
      PlayOn(overlay, state == StateType::golem_on ? "golem_close2open" : "golem_open2close");
      break;
    case StateType::dual_vine:
    case StateType::vine:
      PlayOn(overlay, state == StateType::dual_vine ? "dual_vine_idle" : "vine_idle");
      break;
    default:
      break;
  }
}

void Break(_BubbleBaseController& bubble, StateType state, int step, float delayTime) {
  const float wait = _ApplicationModel::GetStepTime(static_cast<float>(step)) + delayTime;
  switch (state) {
    case StateType::cobweb:
      BreakWithEffect(bubble,
                      {&kCobweb, &TakeFrom<CobwebMatchPool>, &GiveTo<CobwebMatchPool>,
                       _MusicConstants::SOUND_EFFECT_ERASE_COBWEB, nullptr, false},
                      wait);
      break;
    case StateType::freeze:
      BreakWithEffect(bubble,
                      {&kFreeze, &TakeFrom<FreezeMatchPool>, &GiveTo<FreezeMatchPool>,
                       _MusicConstants::SOUND_EFFECT_ICE_BREAK, nullptr, false},
                      wait);
      break;
    case StateType::mucus:
      BreakWithEffect(bubble, {&kMucus, &TakeFrom<MucusMatchPool>, &GiveTo<MucusMatchPool>, nullptr, nullptr, false},
                      wait);
      break;
    case StateType::water:
      BreakWithEffect(bubble, {&kWater, &TakeFrom<WaterMatchPool>, &GiveTo<WaterMatchPool>, nullptr, nullptr, false},
                      wait);
      break;
    case StateType::vine:
      BreakWithEffect(bubble,
                      {&kVine, &TakeFrom<VineMatchPool>, &GiveTo<VineMatchPool>,
                       _MusicConstants::SOUND_EFFECT_ERASE_VINE, "vine", true},
                      wait);
      break;
    case StateType::dual_vine:
      BreakWithEffect(bubble,
                      {nullptr, &TakeFrom<VineMatchPool>, &GiveTo<VineMatchPool>,
                       _MusicConstants::SOUND_EFFECT_ERASE_VINE, "dual vine", true},
                      wait);
      break;
    case StateType::sniper: BreakSniper(bubble, wait); break;
    case StateType::bat: BreakBat(bubble, wait); break;
    case StateType::golem_off:
    case StateType::golem_on: BreakGolem(bubble, wait); break;
  }
}

void SetCobwebEdgeInfo(_BubbleBaseController& bubble, int edgeInfo) {
  engine::GameObject* overlay = bubble.cobwebState.Get();
  if (overlay == nullptr) return;
  if (auto* cobweb = overlay->GetComponent<_CobwebController>()) cobweb->CheckEdgeState(edgeInfo);
}

void changeGolemStateAfterStep(_BubbleBaseController& bubble) {
  const int mask = Bits(bubble.StateMask());
  // The subscription stays in place while frozen, so switching resumes with the first turn after
  // the freeze bit has gone.
  if ((mask & Bits(StateType::freeze)) != 0) return;
  const int golems = Bits(StateType::golem_off) | Bits(StateType::golem_on);
  if ((mask & golems) == 0) return;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_GOLEM_SWITCH);
  // XOR with both bits swaps them when exactly one is set: golem_off becomes golem_on, and
  // golem_on becomes golem_off. The mask must be stored before the rebuild, which calls Build from
  // it and so plays the matching animation, such as "golem_close2open" for golem_on.
  StateBuilderAccess::SetStateMask(bubble, static_cast<StateType>(mask ^ golems));
  StateBuilderAccess::Rebuild(bubble);
}

void Recycle(_BubbleBaseController& bubble, StateType state) {
  if (const Kind* kind = KindOf(state)) RecycleKind(bubble, *kind);
}

} // namespace StateBuilders
} // namespace Test_Version
