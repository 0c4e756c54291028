#pragma once

#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The hive (pool "hive"): no colour; a hit, an effect or a fall takes it. Erased, it lets out
// three bees, one straight down and one to each lower side, into level play's perform queue;
// fallen, it lets out none.
class _TypeHiveController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 14;  // Hit, Effect, Drop
  static constexpr int _maxBeeCnt = 3;
  static constexpr const char* kVisualChild = "scaler/hive";
  static constexpr float kEffectLife = 1.5f;

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor, int) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;
};

} // namespace Test_Version
