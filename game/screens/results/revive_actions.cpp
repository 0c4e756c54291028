/*
 * Carries out the answer to a revive offer: check that a level can take the revive, pay for it,
 * then close the popups and hand steps and boosters to the game window. BuyRevive runs that chain
 * for coins, GiveRevive is the part after payment, and ExitToRetry is the refusal. These functions
 * keep no state of their own; the level index and the revive count live in the application model.
 */
#include "game/screens/results/revive_actions.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"

namespace Test_Version::revive {

bool CanRevive(const char* popName) {
  if (CurrentGameWindow() != nullptr) return true;
  engine::Log::Error(std::string(popName) + ": no level in the game window to revive; nothing paid");
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  return false;
}

bool PayRevive(const char* popName, int reviveCost) {
  // The level index is 0-based and the analytics get it plus one: index 4 is reported as stage 5.
  const int stage = _ApplicationModel::LevelID() + 1;
  if (_ApplicationModel::IsPurchaseSuccess(reviveCost)) {
    PositionManager::UserBehaviorGameReviveCoins(stage, true);
    PositionManager::CoinsEventConsumeCoins(reviveCost, "game_revive");
    return true;
  }
  PositionManager::UserBehaviorGameReviveCoins(stage, false);
  if (!PopupManager::IsRegistered(_UIConstants::POP_GAME_SHOP)) {
    engine::Log::Error(std::string(popName) + ": popup " + _UIConstants::POP_GAME_SHOP + " is not registered");
    return false;
  }
  // Closing the shop shows the offer again from the cache.
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_GAME_SHOP);
  return false;
}

bool BuyRevive(const char* popName, int reviveCost, int reviveStep, PropType propMask) {
  // Checked before paying, so no coins go without a window to revive. True here means the press is
  // used up: CanRevive has closed the popups and no offer is left to re-arm.
  if (!CanRevive(popName)) return true;
  if (!PayRevive(popName, reviveCost)) {
    // The shop covers the offer and re-arms it when it closes; without one, the offer stays usable.
    return PopupExtensions::PopCacheHistoryName(PopupManager::Instance()) != popName;
  }
  GiveRevive(reviveStep, propMask);
  return true;
}

void GiveRevive(int reviveStep, PropType propMask) {
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  _GameWindow* window = CurrentGameWindow();
  if (window == nullptr) return;
  // Counted only once a window is found, and before the level resumes; the game over banner reads
  // it at the next failure to pick its offer.
  _ApplicationModel::SetReviveTimesThisGame(_ApplicationModel::ReviveTimesThisGame() + 1);
  window->GameRevive(reviveStep, propMask);
}

void ExitToRetry(const char* popName) {
  PopupManager* popups = PopupManager::Instance();
  PopupExtensions::DismissAllPopClearCache(popups);
  // The state is still Fail, so EndGame reports the level as lost.
  auto endGame = [] {
    if (_GameManager* manager = _GameManager::Instance()) {
      manager->EndGame();
    } else {
      engine::Log::Error("no level controller to end the failed level");
    }
  };
  // endGame normally runs as a callback of the retry popup. With no such popup nothing would call
  // it, and the failed level would never be ended from here.
  if (!PopupManager::IsRegistered(_UIConstants::POP_GAME_RETRY)) {
    engine::Log::Error(std::string(popName) + ": popup " + _UIConstants::POP_GAME_RETRY +
                       " is not registered; the level ends here");
    endGame();
    return;
  }
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_WIN_STREAK, 0);
  PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_GAME_RETRY, parameter, {}, endGame);
}

} // namespace Test_Version::revive
