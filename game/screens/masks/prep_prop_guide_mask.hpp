#pragma once

#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "prep prop guide mask": a rectangular hole over the level begin popup's booster toggles;
// the begin popup dismisses it when a toggle is tapped. Showing it records the guide as seen.
class _PrepPropGuideMask final : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr float kWidth = 760.0f;
  static constexpr float kHeight = 330.0f;
  static constexpr float kY = -90.0f;

  void beforeShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;
};

} // namespace Test_Version
