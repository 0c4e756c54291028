#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/pools/velmo_object_pool.hpp"

// The Boss level's effects; each template carries an animator with the state "bullet_attack".
// Empty pools of themselves: template, spawn parent and count are set where the scene is built.

// A bullet the boss fires at a bubble.
class BossBulletPool final : public VelmoUtils::ObjectPool<BossBulletPool> {};
// The hit that flies from a matched track bubble to the boss.
class HitBossPool final : public VelmoUtils::ObjectPool<HitBossPool> {};

namespace Test_Version {

inline constexpr const char* kBossEffectState = "bullet_attack";
inline constexpr float kBossEffectRecycleSeconds = 0.5f;

// An arrived effect plays its state and goes back to its pool a little later. Pool work only:
// it runs whether or not the effect's level is still on.
template <class Pool>
void PlayEffectAndRecycle(const engine::Ref<engine::GameObject>& effect) {
  engine::GameObject* object = effect.Get();
  if (object == nullptr) return;
  if (auto* animator = object->GetComponentInChildren<engine::Animator>()) animator->Play(kBossEffectState);
  DelayToInvoke::DelayToInvokeBySecond(
      [effect] {
        if (Pool* pool = Pool::Instance()) pool->RecyclePoolObject(effect.Get());
      },
      kBossEffectRecycleSeconds);
}

} // namespace Test_Version
