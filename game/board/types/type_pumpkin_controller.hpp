#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The pumpkin (pool "pumpkin"): no colour; a hit, an effect or a fall takes it, and it goes alone.
class _TypePumpkinController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 14;  // Hit, Effect, Drop
  static constexpr const char* kVisualChild = "scale/base";
  // Seconds the erase animation plays before the bubble goes back to its pool.
  static constexpr float kRecycleDelay = 3.0f;

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

  // The animator on the visual's root; found when the object wakes.
  engine::Ref<engine::Animator> pumpkinStates;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;
};

} // namespace Test_Version
