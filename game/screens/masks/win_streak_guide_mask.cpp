/*
 * Runs the masked step of the win-streak guide: marks it as seen, opens the hole after the popup
 * shows, and on the first tap dismisses itself and opens the follow-up popup through the cache.
 * The hole is closed in the dismissal callback, not in the tap handler, so a dismissal from
 * elsewhere clears it too.
 */
#include "game/screens/masks/win_streak_guide_mask.hpp"

#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"

namespace Test_Version {

void _WinStreakGuideMask::beforeShow(const ParamMapPtr& /*parameter*/) {
  // The flag outlasts a dismissal, so a popup shown again must clear it to take its tap.
  isClickedBtn = false;
  _ApplicationModel::SetIsDisplayWinStreakGuide(true);
}

void _WinStreakGuideMask::afterShow(const ParamMapPtr& /*parameter*/) {
  _UIMaskManager* masks = _UIMaskManager::Instance();
  if (masks == nullptr) {
    engine::Log::Error(name() + ": no mask overlay; no hole over the win streak");
    return;
  }
  masks->ShowMask(MaskType::Rectangle, {0.0f, kY}, {kWidth, kHeight, kCorner});
}

void _WinStreakGuideMask::afterDismiss(const ParamMapPtr& /*parameter*/) {
  if (_UIMaskManager* masks = _UIMaskManager::Instance()) masks->HideMask();
}

void _WinStreakGuideMask::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (isClickedBtn) return;
  isClickedBtn = true;
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) {
    engine::Log::Error(name() + ": no popup manager");
    return;
  }
  popups->DismissPop(name());
  PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_WIN_STREAK_GUIDE);
}

} // namespace Test_Version
