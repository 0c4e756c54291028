#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// "game use prop": the pre-level boosters of the level appear one after another, each has its
// bubbles changed as it plays, and then the popup closes itself and hands on to the game
// window's chain (with "dismiss check") or sets the game state Playing.
class _GameUseItemPop final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr int kMaxItems = 3;
  // Item i appears (i + 1) x kItemStep after the show; the exit comes at kExitStep x n + kExitTail.
  static constexpr float kItemStep = 0.2f;
  static constexpr float kExitStep = 0.3f;
  static constexpr float kExitTail = 1.7f;

  // At least three, each with a _UsePropItemDisplay and an animator playing its appear clip.
  std::vector<engine::Ref<engine::GameObject>> items;
  // Pixie, Thunder, Copter.
  std::array<std::string, 3> propSprites;

  // Local positions of the items by the number shown (1 to 3).
  static const std::array<std::vector<engine::Vector2>, kMaxItems>& _birthPositions();

  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

  bool dismissCheck() const { return dismissCheck_; }

 private:
  void SetUpItems(PropType mask);
  void ShowItem(std::size_t index, int shown, PropType propType);
  void Exit();

  bool dismissCheck_ = false;
  // A show with a zero mask exits as soon as it is on screen.
  bool exitOnShow_ = false;
  // The delayed steps belong to the show that scheduled them.
  std::uint64_t showSerial_ = 0;
};

} // namespace Test_Version
