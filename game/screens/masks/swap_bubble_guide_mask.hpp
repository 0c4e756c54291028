#pragma once

#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "swap bubble guide mask": a round hole over the swap button until the game window's swap
// step sees the button pressed and dismisses it. It takes no touches itself.
class _SwapBubbleGuideMask final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr float kRadius = 150.0f;
  // The hole's centre, in canvas units above the canvas's bottom: over the swap button.
  static constexpr float kAboveBottom = 435.0f;

  void afterShow(const ParamMapPtr& parameter) override;
  void beforeDismiss(const ParamMapPtr& parameter) override;
};

} // namespace Test_Version
