#pragma once

#include <functional>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "game over banner", shown by level play with the state already Fail: Try again ends the
// failed level and goes home, where the same level can be started again.
class _GameOverBanner final : public UIPopBase, public IPopupAnim {
 public:
  engine::Ref<engine::Button> retryBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;

 private:
  void OnRetryClicked();

  // Try again runs once per show: the level must end only once.
  bool isBtnClicked = false;
  engine::ScopedConnection retryConnection_;
};

} // namespace Test_Version
