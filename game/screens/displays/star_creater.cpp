/*
 * Launches a burst of pooled stars on enabling. Each star is stripped of old tweens, given a
 * random angle, distance, duration and scale, then moved, turned, grown and faded by tweens that
 * run side by side. The end of the move hands it back to the pool, so no per-frame code is needed
 * here.
 */
#include "game/screens/displays/star_creater.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/image.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/screens/displays/star_pool.hpp"

namespace Test_Version {

void _StarCreater::OnEnable() {
  if (birthCnt <= 0) return;
  StarPool* pool = StarPool::Instance();
  if (pool == nullptr) {
    engine::Log::Error("no StarPool in the scene: " + name() + " shows no stars");
    return;
  }
  // The completion callbacks run after this method has returned, so they hold refs they can check
  // instead of raw pointers.
  const engine::Ref<StarPool> poolRef(pool);
  for (int i = 0; i < birthCnt; ++i) {
    engine::GameObject* star = pool->GetPoolObject(transform());
    if (star == nullptr) return;
    // A star back in the pool may still have a tween of its last flight to finish.
    engine::tween::Kill(star);

    const float angle = engine::Random::Range(0.0f, 360.0f);
    const float distance = engine::Random::Range(radius / 2.0f, radius);
    const float duration = engine::Random::Range(kMinDuration, kMaxDuration);
    const float scale = engine::Random::Range(kMinScale, kMaxScale);

    engine::Transform* t = star->transform();
    t->SetLocalScale(engine::Vector3::one() * scale);
    auto* image = star->GetComponent<engine::Image>();
    // The last flight faded the image to transparent; without this a reused star would stay
    // invisible.
    if (image != nullptr) image->SetColor(engine::Color::white());

    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    // An angle of 90 and a distance of 200 give about (0, 200, 0).
    const engine::Vector3 flight{std::cos(radians) * distance, std::sin(radians) * distance, 0.0f};
    engine::tween::DOScale(t, kGrowth * scale, duration);
    engine::tween::DOLocalRotateZ(t, kTurnDegrees, duration)->SetRelative()->SetEase(engine::Ease::InSine);
    engine::tween::DOLocalMove(t, flight, duration)
        ->SetRelative()
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([poolRef, starRef = engine::Ref<engine::GameObject>(star)] {
          if (StarPool* owner = poolRef.Get()) owner->RecyclePoolObject(starRef.Get());
        });
    // The fade fills the last quarter: a 0.8 s flight starts it at 0.6 s for 0.2 s, so it ends
    // with the move.
    if (image != nullptr) engine::tween::DOFade(image, 0.0f, duration / 4.0f)->SetDelay(duration * 3.0f / 4.0f);
  }
}

} // namespace Test_Version
