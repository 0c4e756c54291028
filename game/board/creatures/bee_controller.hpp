#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sorting_group.hpp"
#include "game/board/creatures/creature_flight.hpp"

namespace Test_Version {

// On the objects of BeePool: a bee let out of a hive or a pixie. It flies out a little
// (ReleaseBee), waits in level play's queue, and is either sent at a target, where it stings
// with a needle from NiddlePool and then leaves, or sent away at once (OutGround). It goes
// back to BeePool at the end of its exit.
class _BeeController final : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr engine::Vector3 exitPosition1 = CreatureFlight::exitPosition1;
  static constexpr engine::Vector3 exitPosition2 = CreatureFlight::exitPosition2;
  // The sting's time within the attack clip.
  static constexpr float _swingTime = 1.0f / 3.0f;
  static constexpr float _niddleSpeed = 20.0f;
  static constexpr float kReleaseTime = 0.35f;
  static constexpr float kReleaseScale = 1.9f;
  static constexpr int kReleaseOrder = 12;
  static constexpr const char* kAttackState = "bee_attack";
  static constexpr const char* kAttackClip = "type_bee_attack";
  static constexpr const char* kAttackEvent = "onAttack";

  // Set where the template is built.
  engine::Ref<engine::Animator> beeStates;
  engine::Ref<engine::Transform> niddlePoint;
  engine::Ref<engine::SortingGroup> sortingGroup;

  // The release direction of index 0, 1, 2 in degrees about z (anything else flies straight
  // down, as 0 does).
  static float ReleaseAngle(int index);

  // index 0, 1, 2 picks the direction, -1 a random one.
  void ReleaseBee(int index);
  // Seconds until the needle reaches target; onCompleted (may be empty) runs as it does.
  float SetAttackPoint(engine::Vector3 target, std::function<void()> onCompleted);
  // Leaves on its own side of the board and goes back to BeePool.
  void OutGround();
  // The sting, run by the attack clip's event.
  void onAttack();

  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override;

  engine::Vector3 AttackPosition() const { return attackPosition; }
  double ReleaseTime() const { return releaseTime; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Forward axis (0, 0, 1) faces right; (0, 0, -1) is the template turned round about y.
  void FaceRight(bool right);

  engine::Vector3 attackPosition;
  double releaseTime = 0.0;
  std::function<void()> attackCompleteCall;
};

} // namespace Test_Version
