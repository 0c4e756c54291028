#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/play/props/prop_anim_controller.hpp"

namespace Test_Version {

// The Rainbow: flown along the aim to the bubble it hit, where it bursts and sends its trails out.
class _RainbowPropController final : public PropAnimController<_RainbowPropController> {
 public:
  static constexpr PropType kPropType = PropType::Rainbow;
  static constexpr const char* kAnimClip = "prop_rainbow_explo";
  static constexpr const char* kSound = _MusicConstants::SOUND_EFFECT_PROP_RAINBOW;
  static constexpr bool kShowAtOrigin = true;
  // As long as the rush gathers before its trails fly (0.875 s).
  static constexpr float kClipLength = 0.875f;

  engine::Ref<engine::Animator> rainbowStates;

 protected:
  engine::Animator* states() const override { return rainbowStates.Get(); }
};

} // namespace Test_Version
