#pragma once

#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/board/types/type_color_controller.hpp"

namespace Test_Version {

// The clone bubble (pool "coloration"): no colour and deaf to matches until a match happens
// next to it; then it takes that match's colour and is a colour bubble from then on, still
// returning to its own pool.
class _TypeColorationController final : public _TypeColorController {
 public:
  static constexpr int kUncoloredEraseMask = 12;  // Effect, Drop
  static constexpr const char* kChangeState = "clonebubble_change";

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  bool checkCanEdgeEffect() override;
  void beforeEdgeErase(Test_Version::BubbleColor matchColor) override;
  void playEdgeErase(Test_Version::BubbleColor matchColor) override;

  // The clone mask from ColoratioMaskPool while the bubble waits for its colour.
  engine::Ref<engine::GameObject> colorationMask;

 protected:
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void playEraseAnim(Test_Version::EraseType cause) override;

 private:
  bool Uncolored() const { return BubbleType() == Test_Version::BubbleType::Coloration; }
  void ReturnMask();

  // Changes whenever the bubble is handed out or parked, so the mask's delayed return
  // only ever touches the mask of the use that scheduled it.
  std::uint32_t maskUse = 0;
};

} // namespace Test_Version
