/*
 * Runs a Boss level by linking the boss, the tracks and the level controller's events. CreateTrack
 * subscribes to the step and end events, readies one track per cell list and resets the boss;
 * FillTracks then sends bubbles along the tracks. HurtBoss books a hit in the model at once and
 * passes it to the boss object after a delay. bossModeOver undoes the set-up but keeps the track
 * objects for the next level.
 */
#include "game/play/boss/boss_mode_manager.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/render/animator.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/boss/boss_pools.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {

engine::Vector3 _BossModeManager::bossPosition() const {
  if (const _BossController* boss = bossCtrl.Get()) return boss->transform()->position();
  return transform()->position();
}

void _BossModeManager::SetBossPosition(engine::Vector3 localPosition) {
  if (_BossController* boss = bossCtrl.Get()) boss->transform()->SetLocalPosition(localPosition);
}

void _BossModeManager::CreateTrack(const std::vector<std::vector<Vector2Int>>& pointSet,
                                   const std::vector<std::vector<engine::Vector2>>& localPositionSet,
                                   const _TrackController::SettleAction& settle) {
  gameObject()->SetActive(true);
  _GameManager* manager = _GameManager::Instance();
  if (manager != nullptr) {
    gameEnd_ = manager->onGameEnd().Add([this] { bossModeOver(); });
    stepAfter_ = manager->onStepAfter().Add([this] {
      if (_BossController* boss = bossCtrl.Get()) boss->BossAttack();
    });
  }
  // The shorter list decides: three cell lists with two position lists give two tracks, so neither
  // index runs past its end.
  const std::size_t n = std::min(pointSet.size(), localPositionSet.size());
  for (std::size_t i = 0; i < n; ++i) {
    _TrackController* track = nullptr;
    if (i < trackCtrls.size()) track = trackCtrls[i].Get();
    // A slot can outlive its track object; the new track then takes the same slot, so slot i keeps
    // serving cell list i.
    if (track == nullptr) {
      engine::GameObject* object = engine::GameObject::Create("track", transform());
      object->transform()->SetLocalPosition(engine::Vector3::zero());
      track = object->AddComponent<_TrackController>();
      if (i < trackCtrls.size()) {
        trackCtrls[i] = engine::Ref<_TrackController>(track);
      } else {
        trackCtrls.emplace_back(track);
      }
    }
    track->gameObject()->SetActive(true);
    _TrackController::EraseAction erase;
    if (manager != nullptr) {
      // An erase that comes due after the level ended hurts no boss of the next one.
      erase = manager->InLevel([manager](engine::GameObject* bubble) { manager->BossModeEraseBubble(bubble); });
    }
    track->InitializeTrack(pointSet[i], localPositionSet[i], settle, std::move(erase));
  }
  // Tracks left from a level that had more of them are only switched off, and trackCnt keeps
  // FillTracks away from them.
  for (std::size_t i = n; i < trackCtrls.size(); ++i) {
    if (_TrackController* track = trackCtrls[i].Get()) track->gameObject()->SetActive(false);
  }
  if (_BossController* boss = bossCtrl.Get()) boss->InitializeBoss();
  trackCnt = static_cast<int>(n);
}

float _BossModeManager::FillTracks() {
  float longest = 0.0f;
  for (int i = 0; i < trackCnt && static_cast<std::size_t>(i) < trackCtrls.size(); ++i) {
    if (_TrackController* track = trackCtrls[static_cast<std::size_t>(i)].Get()) {
      longest = std::max(longest, track->FillTrack());
    }
  }
  return longest;
}

void _BossModeManager::HurtBoss(int damage, float delayTime) {
  _BossController* boss = bossCtrl.Get();
  // Set now and not when the hit lands, so that a boss attack following this step is skipped even
  // while the hit is still on its way.
  if (boss != nullptr) boss->SetIsInjured(true);
  _ApplicationModel::HurtBoss(damage);
  PlayEventLog::Record("boss hurt", {{"damage", damage}, {"hitPoint", _ApplicationModel::CurrBossParam().hitPoint}});
  auto hit = [ref = engine::Ref<_BossController>(boss), damage] {
    if (_BossController* hurt = ref.Get()) hurt->HitBoss(damage);
    _ApplicationModel::onBossInjured().Raise(damage);
  };
  _GameManager* manager = _GameManager::Instance();
  if (manager != nullptr) {
    DelayToInvoke::DelayToInvokeBySecond(manager->InLevel(hit), delayTime);
  } else {
    DelayToInvoke::DelayToInvokeBySecond(hit, delayTime);
  }
}

void _BossModeManager::BubbleErased(engine::GameObject* bubble) {
  const _BubbleBaseController* erased = bubble != nullptr ? bubble->GetComponent<_BubbleBaseController>() : nullptr;
  // Only a bubble erased by a match hurts the boss; one erased in another way, or an object
  // without a bubble component, is ignored.
  if (erased == nullptr || !HasFlag(erased->EraseType(), EraseType::Match)) return;
  const engine::Vector3 from = bubble->transform()->position();
  const engine::Vector3 to = bossPosition();
  // At 20 units per second, a bubble 10 units from the boss gives 0.5 seconds.
  const float seconds = engine::Vector3::Distance(from, to) / kHitSpeed;
  HurtBoss(1, seconds);
  HitBossPool* pool = HitBossPool::Instance();
  engine::GameObject* effect = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  // The damage is booked above, so an empty pool costs only the flying effect.
  if (effect == nullptr) return;
  effect->transform()->SetPosition({from.x, from.y, 0.0f});
  engine::Ref<engine::GameObject> ref(effect);
  engine::tween::DOMove(effect->transform(), {to.x, to.y, 0.0f}, seconds)
      ->SetDelay(kHitStartDelay)
      ->OnComplete([ref] { PlayEffectAndRecycle<HitBossPool>(ref); });
}

// Runs inside the very event that gameEnd_ listens to. Both connections go first, so a later level
// of another mode does not drive the boss; CreateTrack makes them anew.
void _BossModeManager::bossModeOver() {
  gameEnd_.Disconnect();
  stepAfter_.Disconnect();
  for (const auto& ref : trackCtrls) {
    if (_TrackController* track = ref.Get()) {
      track->GameEndTrack();
      track->gameObject()->SetActive(false);
    }
  }
  trackCnt = 0;
  if (_BossController* boss = bossCtrl.Get()) boss->RestBoss();
  gameObject()->SetActive(false);
}

} // namespace Test_Version
