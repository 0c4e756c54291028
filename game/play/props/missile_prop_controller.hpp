#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/play/props/prop_anim_controller.hpp"

namespace Test_Version {

// The Missile: flown along the aim to the bubble it hit, where it explodes and clears that row.
class _MissilePropController final : public PropAnimController<_MissilePropController> {
 public:
  static constexpr PropType kPropType = PropType::Missile;
  static constexpr const char* kAnimClip = "prop_missile_explo";
  static constexpr const char* kSound = _MusicConstants::SOUND_EFFECT_ERASE_MISSILE;
  static constexpr bool kShowAtOrigin = true;
  // As long as the erase wave takes to run out along a full row (10 cells at 0.05 s).
  static constexpr float kClipLength = 0.5f;

  engine::Ref<engine::Animator> missileStates;

 protected:
  engine::Animator* states() const override { return missileStates.Get(); }
  // The explosion is where the hit bubble is.
  void BeforeTrigger(engine::Vector3 vectorParam) override { transform()->SetPosition(vectorParam); }
};

} // namespace Test_Version
