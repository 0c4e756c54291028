#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "win streak guide pop": tells what a win streak brings; Play closes it through the popup
// cache, which shows the popup it covered (the level begin popup) again.
class _UnlockWinStreakPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> playBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnPlayClicked();

  bool isBtnPressed = false;
  engine::ScopedConnection playConnection_;
};

} // namespace Test_Version
