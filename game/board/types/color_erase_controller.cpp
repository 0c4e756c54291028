/*
 * Shows a tinted burst borrowed from ColorMatchPool and gives it back after a fixed time. Play
 * places and colours the pooled object, then schedules its return, so the caller has nothing to
 * keep or release.
 */
#include "game/board/types/color_erase_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/pools/effect_pools.hpp"

namespace Test_Version {

void _ColorEraseController::InitializeColor(engine::Color color) {
  // Each part is tinted on its own, so a template with only one of them still takes the colour.
  if (engine::ParticleSystem* particle = eraseParticle.Get()) particle->SetStartColor(color);
  if (engine::SpriteRenderer* renderer = eraseRenderer.Get()) renderer->SetColor(color);
}

void _ColorEraseController::Play(engine::Vector3 at, engine::Color color, const std::string& who) {
  ColorMatchPool* pool = ColorMatchPool::Instance();
  if (pool == nullptr) {
    engine::Log::Warning("erase: no ColorMatchPool in the scene; '" + who + "' bursts without an effect");
    return;
  }
  engine::GameObject* effect = pool->GetPoolObject(nullptr);
  if (effect == nullptr) return;
  effect->transform()->SetPosition(at);
  // A pooled copy may still carry the tint of an earlier burst, so the colour is set on each use.
  if (auto* erase = effect->GetComponent<_ColorEraseController>()) erase->InitializeColor(color);
  // The pool is asked again when the time is up: it may be gone by then.
  const engine::Ref<engine::GameObject> handle(effect);
  DelayToInvoke::DelayToInvokeBySecond(
      [handle] {
        if (ColorMatchPool* owner = ColorMatchPool::Instance()) owner->RecyclePoolObject(handle.Get());
      },
      kEffectTime);
}

} // namespace Test_Version
