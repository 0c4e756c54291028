#pragma once

#include <functional>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/play/props/prop_anim_controller.hpp"

namespace Test_Version {

// The Rocket: shown where the holder is, turned with it to the aim; its effect sends the
// rocket up the aim through the beam it clears.
class _RocketPropController final : public PropAnimController<_RocketPropController> {
 public:
  static constexpr PropType kPropType = PropType::Rocket;
  static constexpr const char* kAnimClip = "prop_rocket_motion";
  static constexpr const char* kSound = _MusicConstants::SOUND_EFFECT_PROP_ROCKET;
  static constexpr bool kShowAtOrigin = false;
  static constexpr float kClipLength = 0.6f;
  // The beam's length, flown in the time the erase wave takes to reach its end (2 cell widths
  // per 0.05 s), so the rocket passes each bubble as it goes.
  static constexpr float kFlightDistance = 20.0f;
  static constexpr float kFlightTime = kFlightDistance * 0.25f / 0.49f * 0.05f;

  engine::Ref<engine::Animator> rocketStates;
  // The drawn rocket; it flies in the object's own frame and is back at its origin when hidden.
  engine::Ref<engine::Transform> rocketBody;

  void HideProp(std::function<void()> afterCallback) override;
  // Raises onUsePropCompleted only.
  void ResetProp(std::function<void()> afterCallback) override;

 protected:
  engine::Animator* states() const override { return rocketStates.Get(); }
  void BeforeTrigger(engine::Vector3 vectorParam) override;

 private:
  engine::TweenHandle flight_;
};

} // namespace Test_Version
