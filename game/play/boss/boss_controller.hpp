#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"

namespace Test_Version {

// The boss of a Boss level: its own hit points, its hurt, attack and death animations, and the
// bullet it fires after a turn in which it was not hit.
class _BossController final : public engine::Component {
 public:
  static constexpr const char* kInjuredState = "boss_prototype_injured";
  static constexpr const char* kAttackState = "boss_prototype_attack";
  static constexpr const char* kDieTrigger = "die";
  // Frames from the attack animation's start to the bullet.
  static constexpr int kAttackDelayFrames = 15;

  // One look per boss index: entry i serves boss index i + 1.
  std::vector<engine::Ref<engine::Animator>> bossStateSet;
  engine::Ref<engine::Animator> currBossStates;
  bool isInjured = false;
  bool isDie = false;
  int bossHp = 0;
  // Fires that many bullets; level play sets it.
  std::function<void(int attachCnt)> onBossAttack;

  bool IsInjured() const { return isInjured; }
  void SetIsInjured(bool value) { isInjured = value; }

  // Full hit points from the model; the look of the model's boss index, the first one for an
  // index below 1 or beyond the looks.
  void InitializeBoss();
  void RestBoss();
  void HitBoss(int damage);
  void BossAttack();

 private:
  // Advanced by RestBoss: an attack still due when the level ended fires nothing.
  std::uint32_t levelUse_ = 0;
};

} // namespace Test_Version
