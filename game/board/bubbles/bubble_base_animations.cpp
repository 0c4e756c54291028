/*
 * Runs what happens to a bubble in motion or on its way out: the delayed erase, the fall off the
 * board and the curved flight of a bat's landing. Delayed work holds a Ref to the bubble and the
 * value of use at its start; recycling or setting up the bubble again raises use, so a late
 * callback sees that its bubble has moved on and leaves it alone. Erase and fall both clear the
 * colour before the bubble leaves the stage, which keeps the colour counts right. BoardPlay, when
 * installed, hears of finished erases and of bubbles a bat carries off.
 */
#include "game/board/bubbles/bubble_base_controller.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "engine/services/haptics.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/curves/bezier.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/board_play.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kBoardLayer = 1;
// SortingOrderLayer puts the state overlays 3 higher, so a flying bubble draws at 7 and 10, above
// the board's 1 and 4.
constexpr int kFlyingLayer = 7;

// The fall: sideways spread per column, upward start speed and its spread, gravity, drag.
constexpr float kSpread = HexGrid::_bubbleRadius;
constexpr float kLaunchSpeed = 5.0f;
constexpr float kLaunchSpread = 3.43f;
constexpr float kGravity = 68.6f;
constexpr float kDrag = 0.1125f;
constexpr float kRhoJitter = 0.1f;
constexpr float kDeadBand = 0.01f;
constexpr float kFallTime = 3.0f;

// The landing flight bends to one side by this share of the distance.
constexpr float kBend = 0.5f * 0.6665f;
constexpr int kFlightSteps = 60;

void PlayOverlay(const engine::Ref<engine::GameObject>& overlay, const char* state) {
  engine::GameObject* object = overlay.Get();
  if (object == nullptr) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(state);
}

void ReportErased(const engine::Ref<engine::GameObject>& object) {
  if (BoardPlay* play = BoardPlay::Current()) play->RemoveFromProcessObjects(object);
}

} // namespace

void _BubbleBaseController::playEraseAnim(Test_Version::EraseType cause, int step, float delayTime) {
  eraseType = cause;
  beforePlayEraseAnim(cause);
  // A colour set by an earlier HasColor match is kept; otherwise the whole colour is stored. This
  // must happen now, since delayedErase sets the bubble's colour to Null.
  if (clearColor == Test_Version::BubbleColor::Null) clearColor = BubbleColor();

  engine::Ref<_BubbleBaseController> self(this);
  engine::Ref<engine::GameObject> object(gameObject());
  const std::uint32_t acceptedIn = use;
  // The name is copied because the warning for a destroyed bubble can no longer ask the object for
  // it.
  const std::string name = gameObject()->name();
  DelayToInvoke::DelayToInvokeBySecond(
      [self, object, acceptedIn, cause, name] {
        _BubbleBaseController* bubble = self.Get();
        if (bubble == nullptr) {
          engine::Log::Warning("delayed erase: bubble '" + name + "' was destroyed before its erase ran");
        } else if (bubble->use != acceptedIn) {
          // Parked or handed out again since: the erase belonged to the use that ended.
          engine::Log::Warning("delayed erase: bubble '" + name + "' was recycled before its erase ran");
        } else {
          bubble->delayedErase(cause);
        }
        // Level play waits for every accepted erase, whatever became of the bubble.
        ReportErased(object);
      },
      _ApplicationModel::GetStepTime(static_cast<float>(step)) + delayTime);
}

// Parks the bubble after the delay unless it was recycled or reused in the meantime; without the
// check on use, the timer would park a bubble that already serves somewhere else.
void _BubbleBaseController::RecycleBubbleAfter(float seconds) {
  engine::Ref<_BubbleBaseController> self(this);
  const std::uint32_t erasedIn = use;
  DelayToInvoke::DelayToInvokeBySecond(
      [self, erasedIn] {
        _BubbleBaseController* bubble = self.Get();
        if (bubble != nullptr && bubble->use == erasedIn) bubble->RecycleBubble();
      },
      seconds);
}

void _BubbleBaseController::delayedErase(Test_Version::EraseType cause) {
  const std::uint32_t running = use;
  // An Eclipse erase skips the erase handlers; the rest of the sequence is the same for it.
  if (cause != Test_Version::EraseType::Eclipse) onEraseCallback.Raise();
  // A handler may have recycled the bubble: its erase is then over.
  if (use != running) return;
  // The colour goes first: cacheColor takes it off the count only while the bubble is on stage.
  // Leaving the stage raises onOutStageCallback, whose handlers may also recycle the bubble, hence
  // the second check of use.
  SetBubbleColor(Test_Version::BubbleColor::Null);
  SetIsOnStage(false);
  if (use != running) return;
  playEraseAnim(cause);
}

void _BubbleBaseController::PlayDropAnim(int deltaRow, float delayTime) {
  if (!HasFlag(stateMask, StateType::bat)) {
    droppingAnim(deltaRow, delayTime);
    return;
  }
  // Carried off: colour, states and IsOnStage stay until level play lands it again.
  SortingOrderLayer(kFlyingLayer);
  engine::tween::Kill(transform());
  transform()->SetParent(nullptr, true);
  _MusicManager::PlayLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_BAT_FLY, gameObject());
  PlayOverlay(batState, "state_bat_move");
  if (BoardPlay* play = BoardPlay::Current()) play->AddLandingQueue("bat", gameObject());
}

// Unlike PlayDropAnim, this lets a bubble with the bat state fall like the others.
void _BubbleBaseController::PlayFinalDropAnim(int deltaRow, float delayTime) { droppingAnim(deltaRow, delayTime); }

void _BubbleBaseController::droppingAnim(int deltaRow, float delayTime) {
  beforeDrop();
  SortingOrderLayer(kFlyingLayer);
  // The colour leaves the buffer now, while the bubble still counts as on the board.
  SetBubbleColor(Test_Version::BubbleColor::Null);
  SetIsOnStage(false);
  // Running tweens are stopped before the fall, as they would write the same position. The bubble
  // is then detached with its world position kept, so it falls from where it was seen.
  engine::tween::Kill(transform());
  transform()->SetParent(nullptr, true);
  SetCollisionEnable(false);
  StartCoroutine(fallingRoutine(_ApplicationModel::GetStepTime(static_cast<float>(deltaRow)) + delayTime));
}

// Owned by the bubble: parking or destroying the object ends it.
engine::Routine _BubbleBaseController::fallingRoutine(float delay) {
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};

  bool first = true;
  // Read after the delay, so the fall starts from wherever the bubble is at that moment.
  const engine::Vector3 origin = transform()->position();
  float t = 0.0f;
  // The spread is measured from the middle column, which differs between odd and even rows. In an
  // even row, column 8 gives 8 - 5 = 3 columns per second to the right, plus or minus up to 1 at
  // random.
  const float middle = (_rowCol.row() & 1) != 0 ? 4.5f : 5.0f;
  const float vx = (static_cast<float>(_rowCol.col()) - middle + (engine::Random::value() - 0.5f) * 2.0f) * kSpread;
  // The start speed lies between 1.57 and 8.43, so each bubble first hops up; the drop sound waits
  // until vy turns negative, just past the top.
  float vy = engine::Random::Range(-1.0f, 1.0f) * kLaunchSpread + kLaunchSpeed;
  float offsetY = 0.0f;
  co_await engine::NextFrame{};

  while (true) {
    const float dt = engine::Time::deltaTime();
    t += dt;
    // The drag always opposes the motion; a denser air drags less.
    const float against = vy > 0.0f ? -1.0f : 1.0f;
    // Falling at vy = -10 with a density of 1 and no jitter, drag gives 100 * 0.1125 = 11.25
    // upward, so a = 11.25 - 68.6 = -57.35.
    const float a = against * vy * vy * kDrag / (getRho() + engine::Random::value() * kRhoJitter) - kGravity;
    if (first && vy < 0.0f) {
      first = false;
      _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BUBBLE_DROP);
    }
    // Drag and gravity nearly cancel here, so the speed is held for this frame.
    if (std::fabs(a) < kDeadBand) {
      offsetY += dt * vy;
    } else {
      offsetY += dt * (vy + 0.5f * a * dt);
      vy += a * dt;
    }
    transform()->SetPosition({origin.x + vx * t, origin.y + offsetY, 0.0f});
    if (t >= kFallTime) {
      afterDrop();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Returns the flight time in seconds. The completion callback runs only if the bubble is still in
// the same use when it arrives.
float _BubbleBaseController::BatLanding(engine::Vector3 target, float speed, std::function<void()> completeCallback) {
  engine::Ref<_BubbleBaseController> self(this);
  const std::uint32_t flightUse = use;
  auto arrive = [self, flightUse, done = std::move(completeCallback)] {
    _BubbleBaseController* bubble = self.Get();
    if (bubble == nullptr || bubble->use != flightUse) return;
    // The handle is let go before done runs, so a flight that done starts is not dropped by this
    // reset.
    bubble->batFlight.Reset();
    engine::Haptics::Light();
    _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SETTLE_BIRD);
    PlayOverlay(bubble->batState, "state_bat_idle");
    bubble->SortingOrderLayer(kBoardLayer);
    bubble->SetCollisionEnable(true);
    if (done) done();
  };
  return flyLanding(target, speed, batFlight, std::move(arrive), "BatLanding");
}

float _BubbleBaseController::flyLanding(engine::Vector3 target, float speed, engine::TweenHandle& flight,
                                        std::function<void()> arrive, const char* caller) {
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 start{position.x, position.y, 0.0f};
  const engine::Vector3 end{target.x, target.y, 0.0f};
  const engine::Vector3 along = end - start;
  const bool left = engine::Random::value() > 0.5f;
  // Turning the path by 90 degrees gives the side to bend to. From (0, 0) to (3, 0), the left bend
  // is about (0, 1), so the control points are near (0, 1) and (3, 1).
  const engine::Vector3 bend =
      (left ? engine::Vector3{-along.y, along.x, 0.0f} : engine::Vector3{along.y, -along.x, 0.0f}) * kBend;
  std::vector<engine::Vector3> points =
      QORVCurve::Bezier::BezierRank3Path(start, end, start + bend, end + bend, kFlightSteps);
  float length = 0.0f;
  // Sums the straight pieces the tween follows, so length / speed matches its duration: a length
  // of 6 at speed 12 takes 0.5 s.
  for (std::size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).magnitude();

  flight.Kill();
  flight.Reset();
  // Written as a negation so that NaN lands here too, along with zero and negative speeds.
  if (!(speed > 0.0f)) {
    // No flight at that speed: the bubble lands where it is going at once, so level play
    // still gets it back.
    engine::Log::Error(std::string(caller) + ": speed " + std::to_string(speed) + " for bubble '" +
                       gameObject()->name() + "'; it lands at once");
    transform()->SetPosition(end);
    // Runs before this method returns, so the caller's completion callback has already finished
    // when it receives 0.
    arrive();
    return 0.0f;
  }
  // With the transform as its target, the flight is also stopped by the Kill(transform()) calls
  // that begin a drop.
  flight = engine::tween::DOPath(transform(), std::move(points), speed, engine::PathType::Linear)
               ->SetSpeedBased()
               ->SetEase(engine::Ease::Linear)
               ->SetTarget(transform())
               ->OnComplete(std::move(arrive));
  return length / speed;
}

// Ends the loop that PlayDropAnim started, naming the same effect and object, and then asks for a
// Thorough erase with step 0 and no extra delay.
void _BubbleBaseController::StopBatLanding() {
  _MusicManager::StopLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_BAT_FLY, gameObject());
  CheckCanErased(Test_Version::EraseType::Thorough, 0, 0.0f);
}

} // namespace Test_Version
