/*
 * Takes a freed bird from showing its colour to going back to BirdPool. Awake fills birdInfo from
 * the child objects, and InitiailizeBird needs that map to switch the matching child on. Then one
 * of two flights takes over, to the counter or off the board. Both first kill the tweens on the
 * transform and end in backToPool, through callbacks that hold a Ref because the bird may be gone
 * by then.
 */
#include "game/board/creatures/bird_controller.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/services/haptics.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/board_play.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

struct NamedColor {
  std::string_view child;
  BubbleColor color;
};
constexpr std::array<NamedColor, 5> kBirds{{
    {"red bird", BubbleColor::Red},
    {"yellow bird", BubbleColor::Yellow},
    {"blue bird", BubbleColor::Blue},
    {"green bird", BubbleColor::Green},
    {"purple bird", BubbleColor::Purple},
}};

// The path to the counter sags below the start by this share of the horizontal distance.
constexpr float kSag = 0.4330127f;

} // namespace

void _BirdController::Awake() {
  engine::Transform* self = transform();
  for (std::size_t i = 0; i < self->childCount(); ++i) {
    engine::GameObject* child = self->GetChild(i)->gameObject();
    for (const NamedColor& bird : kBirds) {
      if (child->name() == bird.child) birdInfo[bird.color] = child;
    }
  }
}

void _BirdController::InitiailizeBird(Test_Version::BubbleColor color, engine::Vector3 position) {
  birdColor = color;
  transform()->SetPosition(position);
  for (auto& [shown, child] : birdInfo) {
    if (engine::GameObject* object = child.Get()) object->SetActive(shown == color);
  }
}

void _BirdController::FlyToTarget(engine::Vector3 target) {
  _ApplicationModel::SetRescueModeScore(_ApplicationModel::RescueModeScore() + 1);
  engine::Transform* self = transform();
  const engine::Vector3 start = self->position();
  const float dx = target.x - start.x;
  const float sag = kSag * std::fabs(dx);
  // One Bezier segment, listed as end, first and second control point. From (0, 0) to (4, 5), dx
  // is 4 and the sag 1.732, which puts the control points at (1, -1.732) and (3, -1.732).
  std::vector<engine::Vector3> curve{{target.x, target.y, 0.0f},
                                     {start.x + 0.25f * dx, start.y - sag, 0.0f},
                                     {start.x + 0.75f * dx, start.y - sag, 0.0f}};
  engine::Ref<_BirdController> bird(this);
  engine::tween::Kill(self);
  // Append runs the scale steps one after another, and Join starts the path together with the last
  // of them. The bird shrinks to 0.5 as it flies, and the whole takes 0.3 + 0.1 + 0.7 = 1.1
  // seconds.
  engine::tween::CreateSequence()
      ->Append(engine::tween::DOScale(self, 0.9f, 0.3f))
      ->Append(engine::tween::DOScale(self, 0.7f, 0.1f))
      ->Append(engine::tween::DOScale(self, 0.5f, kPathTime)->SetEase(engine::Ease::InQuart))
      ->Join(engine::tween::DOPath(self, std::move(curve), kPathTime, engine::PathType::CubicBezier)
                 ->SetEase(engine::Ease::InQuart))
      ->SetTarget(self)
      ->OnComplete([bird, target] {
        engine::Haptics::Light();
        if (BirdRescuePool* pool = BirdRescuePool::Instance()) {
          if (engine::GameObject* effect = pool->GetPoolObject(nullptr)) {
            effect->transform()->SetPosition(target);
            engine::Ref<engine::GameObject> ref(effect);
            DelayToInvoke::DelayToInvokeBySecond(
                [ref] {
                  if (BirdRescuePool* effects = BirdRescuePool::Instance()) effects->RecyclePoolObject(ref.Get());
                },
                kRescueEffectLife);
          }
        }
        _ApplicationModel::SetRescueModeDisplayScore(_ApplicationModel::RescueModeDisplayScore() + 1);
        // Only this step needs the bird itself; the effect, the display score and OnBirdRescued go
        // ahead without it.
        if (_BirdController* arrived = bird.Get()) arrived->backToPool();
        if (BoardPlay* play = BoardPlay::Current()) play->OnBirdRescued();
      });
}

void _BirdController::OutGround() {
  engine::Transform* self = transform();
  // Has to come before FlyOut, whose new tween has this same transform as its target.
  engine::tween::Kill(self);
  // The curve is fixed now, from where the bird is freed.
  engine::Tween* path = CreatureFlight::FlyOut(self, CreatureFlight::OwnSide(self->position().x));
  engine::Ref<_BirdController> bird(this);
  // The delay equals the two scale steps below, so the bird shrinks in place before it moves. The
  // return to the pool hangs on the path because that ends last.
  path->SetDelay(0.35f + 0.15f)->OnComplete([bird] {
    if (_BirdController* gone = bird.Get()) gone->backToPool();
  });
  engine::tween::CreateSequence()
      ->Append(engine::tween::DOScale(self, 0.8f, 0.35f))
      ->Append(engine::tween::DOScale(self, 0.6f, 0.15f))
      ->SetTarget(self);
  // Reported as the exit starts, not when the bird reaches the pool.
  if (BoardPlay* play = BoardPlay::Current()) play->OnBirdOut();
}

void _BirdController::backToPool() {
  if (BirdPool* pool = BirdPool::Instance()) pool->RecyclePoolObject(gameObject());
}

} // namespace Test_Version
