/*
 * Opens a hole in the shared mask overlay before the popup shows and closes it after dismissal,
 * both through the overlay's manager.
 */
#include "game/screens/masks/prep_prop_guide_mask.hpp"

#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"

namespace Test_Version {

void _PrepPropGuideMask::beforeShow(const ParamMapPtr& /*parameter*/) {
  // Recorded ahead of the overlay check, so the guide counts as seen even when no hole can be
  // drawn.
  _ApplicationModel::SetIsDisplayPrepPropGuide(true);
  _UIMaskManager* masks = _UIMaskManager::Instance();
  if (masks == nullptr) {
    engine::Log::Error(name() + ": no mask overlay; no hole over the boosters");
    return;
  }
  // Two parameters: the corner is the controller's 20.
  masks->ShowMask(MaskType::Rectangle, {0.0f, kY}, {kWidth, kHeight});
}

void _PrepPropGuideMask::afterDismiss(const ParamMapPtr& /*parameter*/) {
  if (_UIMaskManager* masks = _UIMaskManager::Instance()) masks->HideMask();
}

} // namespace Test_Version
