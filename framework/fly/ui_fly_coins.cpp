/*
 * Animates a batch of icons as a chain of tweens, each stage started by a callback of the one
 * before. FlyCoins spawns the icons at zero scale and gives each a delayed pop; the start of the
 * pop launches Arc, the end of the arc launches FlyHome, and the end of the move runs Land. The
 * callbacks share one Flight, whose RewardShares counts landings and splits the amount.
 */
#include "framework/fly/ui_fly_coins.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/fly/reward_shares.hpp"

namespace VelmoUtils {
namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;

// One call's counters, shared by its icons' callbacks; several fly-ins never share one.
struct Flight {
  Ref<engine::RectTransform> flyTarget;
  RewardShares shares;
};

// Counts the landing even when the icon is already gone. With 100 coins and 7 icons, six landings
// report 14 each and the seventh 100 - 14 * 6 = 16.
void Land(const std::shared_ptr<Flight>& flight, const Ref<Transform>& icon) {
  if (Transform* alive = icon.Get()) engine::Object::Destroy(alive->gameObject());
  flight->shares.Land();
}

// After the arc: a short pause, then into the counter while shrinking.
void FlyHome(const std::shared_ptr<Flight>& flight, const Ref<Transform>& icon) {
  Transform* coin = icon.Get();
  engine::RectTransform* target = flight->flyTarget.Get();
  if (coin == nullptr || target == nullptr) return;
  engine::tween::DOScale(coin, UIFlyCoins::kFlyEndScale, UIFlyCoins::kFlyDuration)
      ->SetEase(engine::Ease::InQuart)
      ->SetDelay(UIFlyCoins::kFlyDelay);
  // Same duration, ease and delay as the shrink, so both end together; only the move carries the
  // completion, so the icon lands once. The target's position is read here, before the pause.
  engine::tween::DOMove(coin, target->position(), UIFlyCoins::kFlyDuration)
      ->SetEase(engine::Ease::InQuart)
      ->SetDelay(UIFlyCoins::kFlyDelay)
      ->OnComplete([flight, icon] { Land(flight, icon); });
}

// The burst: up to 1.5 y above the start, then down to y below it, x to the side.
void Arc(const std::shared_ptr<Flight>& flight, const Ref<Transform>& icon, float x, float y) {
  Transform* coin = icon.Get();
  if (coin == nullptr) return;
  coin->SetLocalScale(Vector3::one() * UIFlyCoins::kArcStartScale);
  // The path is relative to where the icon sits now.
  Vector3 from = coin->localPosition();
  Vector3 end = from + Vector3{x, -y, 0.0f};
  // Both handles sit on this point, which pulls the curve towards it. For x 80 and y 40 it is (40,
  // 60) from the start and the end is (80, -40); at t 0.5 the curve passes (40, 40).
  Vector3 control = from + Vector3{0.5f * x, 1.5f * y, 0.0f};
  engine::tween::DOLocalPath(coin, {end, control, control}, UIFlyCoins::kArcDuration, engine::PathType::CubicBezier)
      ->OnComplete([flight, icon] { FlyHome(flight, icon); });
}

} // namespace

void UIFlyCoins::FlyCoins(const engine::Prefab& coinPref, engine::RectTransform* flyTarget, int instantStep,
                          int coinsCnt, engine::Transform* instantSample, std::function<void(int)> stepCallback,
                          std::function<void()> completeCallback) {
  auto flight = std::make_shared<Flight>();
  flight->flyTarget = flyTarget;
  flight->shares = RewardShares(instantStep, coinsCnt, std::move(stepCallback), std::move(completeCallback));
  if (instantStep < 1) return;
  if (flyTarget == nullptr) {
    engine::Log::Error("FlyCoins needs a fly target");
    return;
  }

  Transform* spawnParent =
      flyTarget->parent() != nullptr ? flyTarget->parent()->gameObject()->rectTransform() : nullptr;
  Vector3 startPosition = instantSample != nullptr ? instantSample->position() : Vector3{};
  engine::Quaternion startRotation =
      instantSample != nullptr ? instantSample->rotation() : engine::Quaternion::identity();

  for (int i = 0; i < instantStep; ++i) {
    engine::GameObject* copy = engine::Instantiate(coinPref, spawnParent);
    if (copy == nullptr) return;  // an empty template; Instantiate said so
    Transform* coin = copy->transform();
    coin->SetPosition(startPosition);
    coin->SetRotation(startRotation);
    coin->SetParent(flyTarget, true);
    coin->SetLocalScale(Vector3::zero());

    // Drawn here rather than in Arc, so the order of draws from the seeded stream follows the loop
    // and not tween timing.
    float x = engine::Random::Range(-100.0f, 100.0f);
    float y = engine::Random::Range(17.0f, 85.0f);
    Ref<Transform> icon(coin);
    // Pop and arc run side by side. For i = 4 the start comes after 4 * 0.075 = 0.3 s and the
    // landing 0.4 + 0.2 + 0.9 = 1.5 s later.
    engine::tween::DOScale(coin, 1.0f, kPopDuration)
        ->SetDelay(static_cast<float>(i) * kStagger)
        ->OnStart([flight, icon, x, y] { Arc(flight, icon, x, y); });
  }
}

} // namespace VelmoUtils
