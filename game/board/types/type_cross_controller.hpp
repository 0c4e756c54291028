#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The cross (pool "cross"): no colour; a hit, an effect or a fall sets it off, and level play
// clears its row. Drawn above the board's bubbles.
class _TypeCrossController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 14;  // Hit, Effect, Drop
  // Seconds the erase animation plays before the bubble goes back to its pool.
  static constexpr float kRecycleDelay = 3.0f;

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

  // The animator on the visual's root; found when the object wakes.
  engine::Ref<engine::Animator> crossStates;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void playEraseAnim(Test_Version::EraseType cause) override;
};

} // namespace Test_Version
