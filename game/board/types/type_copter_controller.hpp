#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The copter (pool "copter"): no colour; a hit, an effect or a fall takes it. Erased, it takes
// off and waits in level play's perform queue for a target to strike; fallen, it does not.
class _TypeCopterController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 14;  // Hit, Effect, Drop
  static constexpr float kTakeOffTime = 0.3f;
  static constexpr float kFlightTime = 0.7f;
  // Seconds the explosion plays before the copter goes back to its pool.
  static constexpr float kExplodeTime = 2.0f;
  static constexpr const char* kFlyState = "helibomb_fly";
  static constexpr const char* kExploState = "helibomb_explo";

  // Flies at target once the take-off is over; the seconds until it hits.
  float SetAttackPoint(engine::Vector3 target);
  // No target: it explodes where it is.
  void OutGround();
  double ReleaseTime() const { return releaseTime; }

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

  // The animator on the visual's root; found when the object wakes.
  engine::Ref<engine::Animator> copterStates;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void beforePlayEraseAnim(Test_Version::EraseType) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;

 private:
  // A strike on a target pulses and sounds; an explosion without one is silent.
  void explode(bool struck);

  double releaseTime = 0.0;
  engine::TweenHandle flight;
};

} // namespace Test_Version
