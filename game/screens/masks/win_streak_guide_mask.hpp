#pragma once

#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "win streak guide mask": a rectangular hole over the win-streak meter; a tap anywhere on it
// hands over to "win streak guide pop". Showing it records the guide as seen.
class _WinStreakGuideMask final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim>,
      public engine::IPointerClickHandler {
 public:
  static constexpr float kWidth = 690.0f;
  static constexpr float kHeight = 265.0f;
  static constexpr float kCorner = 15.0f;
  static constexpr float kY = 227.0f;

  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  // One hand-over per show.
  bool isClickedBtn = false;
};

} // namespace Test_Version
