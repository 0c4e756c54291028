#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/play/props/prop_anim_controller.hpp"

namespace Test_Version {

// The Bang: flown along the aim to its landing cell, where it blows up the bubbles within two cells.
class _BangPropController final : public PropAnimController<_BangPropController> {
 public:
  static constexpr PropType kPropType = PropType::Bang;
  static constexpr const char* kAnimClip = "prop_bang_explo";
  static constexpr const char* kSound = _MusicConstants::SOUND_EFFECT_PROP_BANG;
  static constexpr bool kShowAtOrigin = true;
  // Long enough for the blast to cover the jiggle it sets off.
  static constexpr float kClipLength = 0.6f;

  engine::Ref<engine::Animator> bangStates;

 protected:
  engine::Animator* states() const override { return bangStates.Get(); }
};

} // namespace Test_Version
