#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The pixie (pool "pixie"): a one-colour bubble with a bee perched on it. A match, an effect,
// a fall or an eclipse takes it; erased, it lets one fresh bee out into level play's perform
// queue, and the perched bee goes back to BeePool with the bubble.
class _TypePixieController final : public _BubbleBaseController {
 public:
  static constexpr const char* kVisualChild = "base";
  static constexpr const char* kBeeParent = "bee parent";

  // Match, Effect, Drop, Eclipse.
  int eraseMask = 29;

  // The bee shown on the bubble while it is held; nullptr otherwise.
  engine::GameObject* PerchedBee() const { return isInitBee ? bee.Get() : nullptr; }

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

 protected:
  void Awake() override;
  // Red to Purple show their sprite, Null changes nothing, anything else logs "no set color"
  // and keeps the picture.
  void coloration(Test_Version::BubbleColor color) override;
  // Keeps the lowest colour bit only.
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void beforePlayEraseAnim(Test_Version::EraseType) override {}
  void playEraseAnim(Test_Version::EraseType cause) override;

 private:
  engine::Ref<engine::Transform> beeBirthParent;
  bool isInitBee = false;
  engine::Ref<engine::GameObject> bee;
};

} // namespace Test_Version
