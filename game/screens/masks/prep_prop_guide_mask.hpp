#pragma once

#include <functional>

#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "prep prop guide mask": a rectangular hole over the level begin popup's booster toggles;
// the begin popup dismisses it when a toggle is tapped. Showing it records the guide as seen.
class _PrepPropGuideMask final : public UIPopBase, public IPopupAnim {
 public:
  static constexpr float kWidth = 760.0f;
  static constexpr float kHeight = 330.0f;
  static constexpr float kY = -90.0f;

  void beforeShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;
};

} // namespace Test_Version
