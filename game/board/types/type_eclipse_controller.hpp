#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The eclipse (pool "eclipse"): no colour; it draws in the shot that lands beside it, and only an
// effect or a fall takes it.
class _TypeEclipseController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 12;  // Effect, Drop
  // Seconds the erase animation plays before the bubble goes back to its pool.
  static constexpr float kRecycleDelay = 1.5f;

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

  // The animator on the visual's root; found when the object wakes.
  engine::Ref<engine::Animator> eclipseStates;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;
};

} // namespace Test_Version
