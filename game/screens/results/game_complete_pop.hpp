#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "game complete pop", the plain result of a won level: shown, it adds one to the win streak;
// Continue ends the level and goes home.
class _GameCompletePop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> continueBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

 private:
  void OnContinueClicked();

  // Continue runs once per show: a second one would end the level and advance it twice.
  bool isBtnClicked = false;
  engine::ScopedConnection continueConnection_;
};

} // namespace Test_Version
