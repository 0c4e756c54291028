#pragma once

#include <functional>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/screens/settings/setting_pop_base.hpp"

namespace Test_Version {

// "game pause pop": the settings over a level in play, which it pauses while it shows; Close
// goes back to the level, Quit asks "game quit pop" whether to leave it.
class _GamePausePop final : public _SettingPopBase, public IPopupAnim {
 public:
  // Hidden: the pause offers no retry.
  engine::Ref<engine::Button> retryBtn;
  engine::Ref<engine::Button> quitBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  void DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                     std::function<void()> afterDismiss) override;

 protected:
  void onCloseBtnClicked() override;
  void OnDestroy() override;

 private:
  void OnQuitClicked();

  // One of Close and Quit per show: both leave the popup.
  bool isBtnClicked = false;
  engine::ScopedConnection quitConnection_;
};

} // namespace Test_Version
