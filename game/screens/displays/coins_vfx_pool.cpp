#include "game/screens/displays/coins_vfx_pool.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "framework/invoke/delay_to_invoke.hpp"

void CoinsVfxPool::ShowCollect(engine::Transform* coinCounter, float recycleDelay) {
  CoinsVfxPool* pool = Instance();
  if (pool == nullptr || coinCounter == nullptr) return;
  engine::GameObject* effect = pool->GetPoolObject(coinCounter);
  if (effect == nullptr) return;
  // The pool, the counter or the effect may be gone by then: a scene change does not cancel it.
  DelayToInvoke::DelayToInvokeBySecond(
      [poolRef = engine::Ref<CoinsVfxPool>(pool), effectRef = engine::Ref<engine::GameObject>(effect)] {
        if (CoinsVfxPool* owner = poolRef.Get()) owner->RecyclePoolObject(effectRef.Get());
      },
      recycleDelay);
}
