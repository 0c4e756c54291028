/*
 * Carries a dragon through entry, climb and exit, each reporting its end through a callback. Entry
 * and climb are coroutines started elsewhere, so they take the dragon by handle and look it up
 * again after a wait, since it may be gone by then. The exit is a tween sequence on the dragon's
 * transform instead. The climb feeds the speed reached in one segment into the next, so the order
 * of the track's points sets the timing as well as the path.
 */
#include "game/play/soar/dragon_controller.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

// Only angles strictly within one degree of 30 change, which leaves room for rounding in the
// computed angle: -30 becomes -20 and 29.5 becomes 20, while 0, 90 and exactly 31 pass through.
float _DragonController::LeanAngle(float angle) {
  if (angle > -31.0f && angle < -29.0f) return -kUpperLean;
  if (angle > 29.0f && angle < 31.0f) return kUpperLean;
  return angle;
}

void _DragonController::Start() {
  // A level's end puts the dragon away wherever it is.
  if (_GameManager* manager = _GameManager::Instance()) {
    endConnection_ = manager->onGameEnd().Add([this] { gameObject()->SetActive(false); });
  }
}

void _DragonController::PlayState(const char* state) {
  if (engine::Animator* animator = dragonStates.Get()) animator->Play(state);
}

engine::Routine _DragonController::enterMotionAnim(engine::Ref<_DragonController> dragon, float x, float y,
                                                   std::function<void()> completeCallback) {
  if (_DragonController* d = dragon.Get()) {
    d->gameObject()->SetActive(true);
    d->transform()->SetLocalPosition({x, y, 0.0f});
    // A climb cut short by the last level's end may have left it leaning.
    d->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
  }
  co_await engine::NextFrame{};
  // Runs even if the dragon went away during the wait, so the callback can't count on it.
  if (completeCallback) completeCallback();
}

engine::Routine _DragonController::motionAnim(engine::Ref<_DragonController> dragon, std::vector<engine::Vector2> track,
                                              std::function<void()> completeCallback) {
  float speed = kStartSpeed;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_DRAGON_BEFORE_MOVE, 1.0f, 1.0f);
  if (_DragonController* d = dragon.Get()) d->PlayState(kIdleToMove);
  co_await engine::WaitForSeconds{kWindUpSeconds};
  _DragonController* d = dragon.Get();
  if (d == nullptr) co_return;
  engine::Vector3 start = d->transform()->localPosition();
  for (std::size_t i = 0; i < track.size(); ++i) {
    const engine::Vector2 point = track[i];
    const engine::Vector2 step{point.x - start.x, point.y - start.y};
    const float angle = LeanAngle(engine::Vector2::SignedAngle({0.0f, 1.0f}, step));
    d->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    // A segment takes 1 / speed seconds whatever its length. The first runs at 10 for 0.1 s,
    // NextSpeed then gives 10 + 8 * 0.1 = 10.8, and the second lasts about 0.093 s.
    const float duration = 1.0f / speed;
    float elapsed = 0.0f;
    while (elapsed < duration) {
      elapsed += engine::Time::deltaTime();
      // Capped so that a long frame can't carry the dragon past the point. Time left over is not
      // passed on, so a segment takes at least one frame.
      const float k = std::min(1.0f, elapsed / duration);
      d->transform()->SetLocalPosition(
          {start.x + (point.x - start.x) * k, start.y + (point.y - start.y) * k, 0.0f});
      co_await engine::NextFrame{};
      d = dragon.Get();
      // Ends the climb without running completeCallback.
      if (d == nullptr) co_return;
    }
    start = {point.x, point.y, 0.0f};
    d->transform()->SetLocalPosition(start);
    speed = NextSpeed(speed, static_cast<int>(i), duration);
    engine::Log::Info("motionSpeed:" + std::to_string(speed));
  }
  d->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
  d->PlayState(kMoveToIdle);
  if (completeCallback) completeCallback();
}

void _DragonController::exitMotionAnim(std::function<void()> completeCallback) {
  engine::Transform* t = transform();
  // Stops tweens still targeting this transform, including an earlier exit sequence, which
  // SetTarget below ties to it.
  engine::tween::Kill(t);
  const engine::Ref<_DragonController> self(this);
  // The first leg goes to the world origin, the last to a local position; with the pause they take
  // 1.75 s.
  engine::tween::CreateSequence()
      ->Append(engine::tween::DOMove(t, {0.0f, 0.0f, 0.0f}, kExitMoveSeconds))
      ->AppendInterval(kExitPauseSeconds)
      ->Append(engine::tween::DOLocalMove(t, {0.0f, kExitRiseY, 0.0f}, kExitRiseSeconds)->SetEase(engine::Ease::Linear))
      ->SetTarget(t)
      ->OnComplete([self, callback = std::move(completeCallback)] {
        _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_DRAGON_BEFORE_SCREAM, 1.0f, 1.0f);
        if (_DragonController* dragon = self.Get()) dragon->PlayState(kToCave);
        if (callback) callback();
      });
}

} // namespace Test_Version
