/*
 * Adds a close handler that dismisses the popup by its own name, directly through the popup
 * manager rather than the popup cache.
 */
#include "game/screens/masks/prep_prop_guide_pop.hpp"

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

} // namespace Test_Version
