#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/screens/settings/setting_pop_base.hpp"

namespace Test_Version {

// "home setting pop": the settings from the main window, with the game's version and a
// feedback mail.
class _HomeSettingPop final : public _SettingPopBase, public IPopupAnim {
 public:
  engine::Ref<engine::Button> contactBtn;
  engine::Ref<engine::Text> versionTex;
  // The application's version, set where the scene is built; shown after "version ".
  std::string appVersion;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  void DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                     std::function<void()> afterDismiss) override;

 private:
  void OnContactClicked();

  // One mail per show: a quick second press would open a second composer.
  bool isContactClicked = false;
  engine::ScopedConnection contactConnection_;
};

} // namespace Test_Version
