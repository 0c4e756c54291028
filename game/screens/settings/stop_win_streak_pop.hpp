#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "stop win streak pop": warns that leaving the level loses the win streak. Quit leaves it
// anyway; Close goes back to the level with the streak kept.
class _StopWinStreakPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> quitBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void beforeDismiss(const ParamMapPtr& parameter) override;

 private:
  void OnCloseClicked();
  void OnQuitClicked();

  // Also set once it starts to close, whoever closes it.
  bool isBtnPressed = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection quitConnection_;
};

} // namespace Test_Version
