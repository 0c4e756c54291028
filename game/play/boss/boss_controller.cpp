/*
 * Keeps the boss's fight state and turns hits and turns into animation, sound and bullets.
 * InitializeBoss readies hit points and look for a level, HitBoss takes points off and may start
 * the death animation, and BossAttack, called after a step, fires through onBossAttack some frames
 * later. The isInjured flag is set from outside and used up by the next attack.
 */
#include "game/play/boss/boss_controller.hpp"

#include <cstddef>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _BossController::InitializeBoss() {
  isInjured = false;
  isDie = false;
  bossHp = _ApplicationModel::BossHitPoint();
  const int index = _ApplicationModel::CurrBossData().bossIdx - 1;
  if (bossStateSet.empty()) {
    currBossStates = engine::Ref<engine::Animator>();
    return;
  }
  // With three looks, bossIdx 3 gives index 2 and the third look, while bossIdx 0 gives -1 and
  // falls back to the first. The sign is tested before the cast, which would turn -1 into a huge
  // value.
  const bool listed = index >= 0 && static_cast<std::size_t>(index) < bossStateSet.size();
  currBossStates = bossStateSet[listed ? static_cast<std::size_t>(index) : 0];
  if (engine::Animator* look = currBossStates.Get()) look->gameObject()->SetActive(true);
}

void _BossController::RestBoss() {
  ++levelUse_;
  if (engine::Animator* look = currBossStates.Get()) look->gameObject()->SetActive(false);
}

void _BossController::HitBoss(int damage) {
  if (isDie) return;
  bossHp -= damage;
  engine::Animator* look = currBossStates.Get();
  // The points are off already; a hit that lands while the hurt animation runs only skips the
  // vibration, sound and restart.
  if (look == nullptr || !look->IsInState(kInjuredState)) {
    engine::Haptics::Medium();
    _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BOSS_HURT, 1.0f, 1.0f);
    if (look != nullptr) look->Play(kInjuredState);
  }
  if (bossHp <= 0) {
    isDie = true;
    if (look != nullptr) look->SetTrigger(kDieTrigger);
  }
}

void _BossController::BossAttack() {
  if (isDie) return;
  // However many hits the turn brought, they cost the boss one attack.
  if (isInjured) {
    isInjured = false;
    return;
  }
  if (!_ApplicationModel::checkBossCanAttack()) return;
  engine::Animator* look = currBossStates.Get();
  if (look != nullptr && look->IsInState(kAttackState)) return;
  engine::Haptics::Medium();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BOSS_ATTACK, 1.0f, 1.0f);
  if (look != nullptr) look->Play(kAttackState);
  DelayToInvoke::DelayToInvokeByFrame(
      [self = engine::Ref<_BossController>(this), use = levelUse_] {
        _BossController* boss = self.Get();
        if (boss == nullptr || boss->levelUse_ != use || !boss->onBossAttack) return;
        boss->onBossAttack(1);
      },
      kAttackDelayFrames);
}

} // namespace Test_Version
