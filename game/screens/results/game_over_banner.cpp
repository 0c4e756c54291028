/*
 * Takes a failed level on to its revive offer. The state turns to Fail before the banner shows, a
 * timer started after the show dismisses it, and the end of that dismissal opens the offer.
 */
#include "game/screens/results/game_over_banner.hpp"

#include <string>

#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _GameOverBanner::beforeShow(const ParamMapPtr& /*parameter*/) {
  _ApplicationModel::SetCurrGameState(GameState::Fail);
}

void _GameOverBanner::afterShow(const ParamMapPtr& /*parameter*/) {
  // By name, not through this object: the call outlives nothing it needs.
  DelayToInvoke::DelayToInvokeBySecond(
      [name = name()] { PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name); }, kShowSeconds);
}

void _GameOverBanner::afterDismiss(const ParamMapPtr& /*parameter*/) {
  // GiveRevive raises this count, so the first failure of a game reads 0 and gets the first offer;
  // after one revive it reads 1.
  const char* offer = _ApplicationModel::ReviveTimesThisGame() != 0 ? _UIConstants::POP_GAME_FAIL_AFTER
                                                                    : _UIConstants::POP_GAME_FAIL_FIRST;
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), offer);
}

} // namespace Test_Version
