#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "full life pop", and "unlimited life pop" with its own texts: nothing to refill; Play opens
// the level begin popup. Shown and closed outside the cache.
class _FullLifePop final : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Button> closeBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnPlayClicked();
  void OnCloseClicked();

  bool isBtnClicked = false;
  engine::ScopedConnection playConnection_;
  engine::ScopedConnection closeConnection_;
};

} // namespace Test_Version
