#pragma once

#include <functional>

#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "swap bubble guide mask": a round hole over the swap button until the game window's swap
// step sees the button pressed and dismisses it. It takes no touches itself.
class _SwapBubbleGuideMask final : public UIPopBase, public IPopupAnim {
 public:
  static constexpr float kRadius = 150.0f;
  // The hole's centre, in canvas units above the canvas's bottom: over the swap button.
  static constexpr float kAboveBottom = 435.0f;

  void afterShow(const ParamMapPtr& parameter) override;
  void beforeDismiss(const ParamMapPtr& parameter) override;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;
};

} // namespace Test_Version
