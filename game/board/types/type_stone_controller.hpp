#pragma once

#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The stone bubble (pool "stone"): no colour; only an effect or a fall takes it, and it falls
// the fastest of all bubbles. An effect breaks it in a grey burst.
class _TypeStoneController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 12;  // Effect, Drop
  static constexpr float kRho = 2.7f;
  static constexpr const char* kVisualChild = "base";

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;
  float getRho() override { return kRho; }

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;
};

} // namespace Test_Version
