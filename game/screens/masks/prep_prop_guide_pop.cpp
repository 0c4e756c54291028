#include "game/screens/masks/prep_prop_guide_pop.hpp"

#include <utility>

#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/popup_manager.hpp"

namespace Test_Version {

void _PrepPropGuidePop::Init() {
  UIPopBase::Init();
  if (engine::Button* close = closeBtn.Get()) {
    closeConnection_ = close->onClick.Add([this] {
      if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(name());
    });
  }
}

void _PrepPropGuidePop::DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                   std::function<void()> afterShow) {
  PopupAnimManager::NoShowAnim(group, panel, std::move(afterShow));
}

void _PrepPropGuidePop::DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                      std::function<void()> afterDismiss) {
  PopupAnimManager::NoDismissAnim(group, panel, std::move(afterDismiss));
}

} // namespace Test_Version
