#pragma once

#include <functional>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "congratulate pop", the won level's popup: marks the level won as it shows; Continue ends
// the level and goes home with the next level selected.
class _CongratulatePop final : public UIPopBase, public IPopupAnim {
 public:
  engine::Ref<engine::Button> continueBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;

 private:
  void OnContinueClicked();

  // Continue runs once per show: a second EndGame would advance the level twice.
  bool isBtnClicked = false;
  engine::ScopedConnection continueConnection_;
};

} // namespace Test_Version
