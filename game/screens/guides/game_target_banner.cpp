/*
 * Carries the name of the next popup, and the boosters it is to place, from beforeShow to
 * afterDismiss. In between, afterShow starts a delay after which all popups are dismissed and
 * their cache cleared. The stored name then decides the way on: with one, that popup is shown
 * through the cache, and with none the game state becomes Playing.
 */
#include "game/screens/guides/game_target_banner.hpp"

#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _GameTargetBanner::beforeShow(const ParamMapPtr& parameter) {
  if (!parameter) return;
  const std::string* name = parameter->Get<std::string>(_GameConstants::PARAMS_KEY_NEXT_POP_NAME);
  if (name == nullptr) {
    nextPopName_.reset();
    return;
  }
  nextPopName_ = *name;
  // A missing mask keeps the name just stored; only a mask that is present and Null drops it
  // again.
  if (const PropType* mask = parameter->Get<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK)) {
    // No boosters to place: nothing to open for them either.
    if (*mask != PropType::Null) {
      prepPropMask_ = *mask;
    } else {
      nextPopName_.reset();
    }
  }
}

void _GameTargetBanner::afterShow(const ParamMapPtr& /*parameter*/) {
  DelayToInvoke::DelayToInvokeBySecond([] { PopupExtensions::DismissAllPopClearCache(PopupManager::Instance()); },
                                       kShownSeconds);
}

void _GameTargetBanner::afterDismiss(const ParamMapPtr& /*parameter*/) {
  if (!nextPopName_ || nextPopName_->empty()) {
    _ApplicationModel::SetCurrGameState(GameState::Playing);
    return;
  }
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, prepPropMask_);
  // The name is copied first because the reset destroys the stored string. Both members are
  // cleared before the next popup is shown, so this request cannot be used a second time.
  const std::string next = *nextPopName_;
  nextPopName_.reset();
  prepPropMask_ = PropType::Null;
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), next, parameter);
}

} // namespace Test_Version
