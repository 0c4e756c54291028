/*
 * Runs a bee from its release to its exit. ReleaseBee moves and scales it into place and notes
 * when that ends; SetAttackPoint then stores the target and the caller's action, starts the attack
 * clip once the release is over and returns the expected time to impact. An event inside the clip
 * fires a pooled needle, whose landing runs the action, returns the needle and sends the bee off
 * to its pool.
 */
#include "game/board/creatures/bee_controller.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/services/haptics.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr float kReleaseDistance = 2.0f;

// A straight-down shot gives 0 degrees, (1, -1) gives 45 and (-1, -1) gives -45.
float SignedAngleFromDown(engine::Vector3 to) {
  // From (0, -1) to (x, y) about +z.
  return std::atan2(to.x, -to.y) * 180.0f / std::numbers::pi_v<float>;
}

void BackToPool(engine::GameObject* bee) {
  if (bee == nullptr) return;
  if (BeePool* pool = BeePool::Instance()) pool->RecyclePoolObject(bee);
}

} // namespace

// The default covers 0 and every index other than 1 and 2, so any index gets an angle.
float _BeeController::ReleaseAngle(int index) {
  switch (index) {
    case 1: return -30.0f;
    case 2: return -150.0f;
    default: return -90.0f;
  }
}

void _BeeController::Awake() {
  if (!beeStates.IsAlive()) beeStates = gameObject()->GetComponent<engine::Animator>();
  // The clip may be shared by every bee; the event is added once (a second add does nothing).
  if (engine::Animator* animator = beeStates.Get()) animator->AddEvent(kAttackClip, _swingTime, kAttackEvent);
}

// A reused bee may still be turned from its last use.
void _BeeController::OnEnable() { transform()->SetLocalRotation(engine::Quaternion::identity()); }

void _BeeController::FaceRight(bool right) {
  transform()->SetLocalRotation(right ? engine::Quaternion::identity() : engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

void _BeeController::ReleaseBee(int index) {
  if (engine::SortingGroup* group = sortingGroup.Get()) group->SetSortingOrder(kReleaseOrder);
  if (index == -1) index = engine::Random::Range(0, 3);
  const float radians = ReleaseAngle(index) * std::numbers::pi_v<float> / 180.0f;
  engine::Transform* self = transform();
  // A bee at exactly x = 0 faces right.
  FaceRight(!(self->position().x > 0.0f));
  // Every release angle leads downwards: -30 degrees gives about (1.73, -1), -90 gives (0, -2) and
  // -150 gives about (-1.73, -1).
  const engine::Vector3 by{kReleaseDistance * std::cos(radians), kReleaseDistance * std::sin(radians), 0.0f};
  engine::tween::DOMove(self, by, kReleaseTime)->SetRelative()->SetTarget(self);
  engine::Ref<engine::Transform> ref(self);
  // Both tweens have the bee's transform as target, so the kill in OutGround ends both. Setting
  // the scale here keeps a bee cut short in its release from staying at an in-between size.
  engine::tween::DOScale(self, kReleaseScale, kReleaseTime)->SetTarget(self)->OnKill([ref] {
    if (engine::Transform* t = ref.Get()) t->SetLocalScale({kReleaseScale, kReleaseScale, kReleaseScale});
  });
  releaseTime = engine::Time::timeSinceLevelLoad() + kReleaseTime;
}

// The returned time adds up what is left of the release, the swing up to the clip's event and the
// needle's flight. With 0.3 s of release left, a 0.2 s swing and 6 units at an assumed speed of
// 12, that is 0.3 + 0.2 + 0.5 = 1.0 s.
float _BeeController::SetAttackPoint(engine::Vector3 target, std::function<void()> onCompleted) {
  attackCompleteCall = std::move(onCompleted);
  // Turning moves the needle point, so the bee turns first.
  FaceRight(target.x - transform()->position().x > 0.0f);
  engine::Transform* point = niddlePoint.Get();
  const engine::Vector3 from = point != nullptr ? point->position() : transform()->position();
  attackPosition = target;
  const float flight = (target - from).magnitude() / _niddleSpeed;
  const float wait = static_cast<float>(releaseTime - engine::Time::timeSinceLevelLoad());
  if (wait > 0.0f) {
    engine::Ref<engine::Animator> animator = beeStates;
    DelayToInvoke::DelayToInvokeBySecond(
        [animator] {
          if (engine::Animator* a = animator.Get()) a->Play(kAttackState);
        },
        wait);
    return wait + flight + _swingTime;
  }
  if (engine::Animator* animator = beeStates.Get()) animator->Play(kAttackState);
  return flight + _swingTime;
}

// False leaves events other than the attack one unclaimed.
bool _BeeController::OnAnimationEvent(std::string_view functionName, const std::string&) {
  if (functionName != kAttackEvent) return false;
  onAttack();
  return true;
}

void _BeeController::onAttack() {
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BEE_ATTACK, 1.0f, 1.0f);
  engine::Ref<_BeeController> self(this);
  // In this order: the caller's action, the needle back, the bee away.
  auto arrive = [self](const engine::Ref<engine::GameObject>& needle) {
    _BeeController* bee = self.Get();
    std::function<void()> done;
    // Swapping empties the stored action before it runs, so it runs at most once and may itself
    // store a new one without losing it.
    if (bee != nullptr) std::swap(done, bee->attackCompleteCall);
    if (done) done();
    if (NiddlePool* niddles = NiddlePool::Instance()) niddles->RecyclePoolObject(needle.Get());
    if (bee != nullptr) bee->OutGround();
  };

  NiddlePool* pool = NiddlePool::Instance();
  engine::GameObject* needle = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  if (needle == nullptr) {
    // The target is still hit, and the bee still leaves.
    engine::Log::Error("bee: no needle to fire (NiddlePool missing or empty)");
    arrive(nullptr);
    return;
  }
  engine::Transform* shot = needle->transform();
  engine::Transform* point = niddlePoint.Get();
  shot->SetPosition(point != nullptr ? point->position() : transform()->position());
  // The angle is taken from the needle's own position, so the needle must be placed first.
  shot->SetEulerAngles({0.0f, 0.0f, SignedAngleFromDown(attackPosition - shot->position())});
  // Cleared after the move, so no trail is drawn from where the needle last was.
  if (auto* trail = needle->GetComponent<engine::TrailRenderer>()) trail->Clear();
  engine::tween::Kill(shot);
  engine::Ref<engine::GameObject> needleRef(needle);
  // Speed-based and linear, the flight lasts distance divided by _niddleSpeed, the same sum
  // SetAttackPoint uses for its answer.
  engine::tween::DOMove(shot, attackPosition, _niddleSpeed)
      ->SetSpeedBased()
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(shot)
      ->OnComplete([arrive, needleRef] { arrive(needleRef); });
}

void _BeeController::OutGround() {
  engine::Transform* self = transform();
  // A bee sent away during its release stops where it is and leaves from there.
  engine::tween::Kill(self);
  // A Ref rather than a raw pointer, since the bee may be gone before the flight ends; BackToPool
  // then does nothing.
  engine::Ref<engine::GameObject> bee(gameObject());
  CreatureFlight::FlyOut(self, CreatureFlight::OwnSide(self->position().x))->OnComplete([bee] { BackToPool(bee.Get()); });
}

} // namespace Test_Version
