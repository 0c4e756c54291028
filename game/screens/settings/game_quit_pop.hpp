#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "game quit pop": whether to leave the level in play. Quit ends it and goes home (asking
// "stop win streak pop" first while a win streak runs); Close goes back to the level.
class _GameQuitPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> quitBtn;
  // The life lost by leaving: a breaking heart, or while lives are unlimited the unlimited one.
  engine::Ref<engine::GameObject> heartBreak;
  engine::Ref<engine::GameObject> heartMobius;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

 private:
  void OnCloseClicked();
  void OnQuitClicked();

  bool isClickedBtn = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection quitConnection_;
};

} // namespace Test_Version
