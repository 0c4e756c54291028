#pragma once

#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The diamond bubble (pool "diamond"): no colour; only a fall takes it off the board (and the
// boosters' thorough erase, which no type refuses).
class _TypeDiamondController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 8;  // Drop
  static constexpr const char* kVisualChild = "base";

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;
};

} // namespace Test_Version
