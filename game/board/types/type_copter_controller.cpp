/*
 * Sends an erased copter into the air, flies it along a curve to a target and explodes it there.
 * playEraseAnim starts the take-off and puts the copter in level play's perform queue. It is then
 * given a target through SetAttackPoint or dismissed through OutGround, and both routes end in
 * explode and a delayed recycling. The propeller sound loops from take-off until explode or
 * RecycleBubble stops it, and releaseTime keeps a strike from starting before the take-off is
 * over.
 */
#include "game/board/types/type_copter_controller.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/services/haptics.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "game/board/board_play.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kBoardLayer = 2;
constexpr int kFlyingLayer = 10;
// The strike bends to the left of the course by this share of its length.
constexpr float kBend = 0.5f * 0.6665f;

} // namespace

void _TypeCopterController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Copter, TypeBirthParent());
  copterStates = RangeErase::AnimatorOf(visual);
}

void _TypeCopterController::initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) {
  // Brings a reused copter back down from the flying layer (10) that its last erase put it on.
  SortingOrderLayer(kBoardLayer);
}

bool _TypeCopterController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeCopterController::playEraseAnim(Test_Version::EraseType) {
  engine::Haptics::Light();
  _MusicManager::PlayLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_COPTER_FLY, gameObject());
  SortingOrderLayer(kFlyingLayer);
  SetCollisionEnable(false);
  RangeErase::Detach(*this);
  if (engine::Animator* animator = copterStates.Get()) animator->Play(kFlyState);
  engine::Transform* self = transform();
  // The pulse lasts 0.15 + 0.1 + 0.05 = 0.3 s and ends at scale 1.2, not 1, which is why
  // RecycleBubble resets the scale.
  engine::tween::CreateSequence()
      ->Append(engine::tween::DOScale(self, 1.5f, 0.15f))
      ->Append(engine::tween::DOScale(self, 1.0f, 0.1f))
      ->Append(engine::tween::DOScale(self, 1.2f, 0.05f))
      ->SetTarget(self);
  // Set before the copter is queued, because SetAttackPoint reads it and may be called once the
  // copter is in the queue.
  releaseTime = engine::Time::timeSinceLevelLoad() + kTakeOffTime;
  if (BoardPlay* play = BoardPlay::Current()) play->AddPerformQueue(_BubbleConstants::TYPE_COPTER, gameObject());
}

float _TypeCopterController::SetAttackPoint(engine::Vector3 target) {
  // With releaseTime at 10.5 and the level clock at 10.2 the strike waits 0.3 s; at 11 the
  // difference is negative and is clamped to no wait.
  const float wait = std::max(static_cast<float>(releaseTime - engine::Time::timeSinceLevelLoad()), 0.0f);
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 start{here.x, here.y, 0.0f};
  const engine::Vector3 end{target.x, target.y, 0.0f};
  const engine::Vector3 along = end - start;
  // Turning the course a quarter to the left gives (-y, x). From (0, 0) to (6, 0) the bend is
  // about (0, 2), so the control points lie near (0, 2) and (6, 2).
  const engine::Vector3 bend = engine::Vector3{-along.y, along.x, 0.0f} * kBend;
  engine::Ref<_TypeCopterController> self(this);
  const std::uint32_t flightUse = CurrentUse();
  // A second target replaces the first: without this, two paths would drive the same transform.
  flight.Kill();
  flight = engine::tween::DOPath(transform(), {end, start + bend, end + bend}, kFlightTime, engine::PathType::CubicBezier)
               ->SetEase(engine::Ease::InSine)
               ->SetDelay(wait)
               ->SetTarget(transform())
               ->OnComplete([self, flightUse] {
                 _TypeCopterController* copter = self.Get();
                 // A flight that outlives its use must not explode the copter in a later one.
                 if (copter == nullptr || copter->CurrentUse() != flightUse) return;
                 copter->flight.Reset();
                 copter->explode(true);
               });
  // Includes the wait for the take-off, so the caller gets the time until impact and not just the
  // flight.
  return wait + kFlightTime;
}

// Ends in the same explosion state and recycling as a strike, but without the impact sound and the
// stronger haptic.
void _TypeCopterController::OutGround() { explode(false); }

void _TypeCopterController::explode(bool struck) {
  _MusicManager::StopLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_COPTER_FLY, gameObject());
  if (struck) {
    engine::Haptics::Medium();
    _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_COPTER);
  }
  if (engine::Animator* animator = copterStates.Get()) animator->Play(kExploState);
  RecycleBubbleAfter(kExplodeTime);
}

// A fallen copter does not take off.
void _TypeCopterController::afterDrop() { RecycleBubble(); }

void _TypeCopterController::RecycleBubble() {
  // Parked mid-flight (a level ending): the flight and its propeller stop with it.
  flight.Kill();
  flight.Reset();
  _MusicManager::StopLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_COPTER_FLY, gameObject());
  // The take-off pulse is not held in flight, so it is stopped through the transform. This comes
  // before the scale is reset, or a running pulse would overwrite it.
  engine::tween::Kill(transform());
  transform()->SetLocalScale(engine::Vector3::one());
  recycleBubble(_BubbleConstants::TYPE_COPTER);
}

} // namespace Test_Version
