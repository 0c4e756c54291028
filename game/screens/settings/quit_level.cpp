/*
 * Carries out the steps the quit popups share when a level is given up. EndLevel clears the win
 * streak and sets the Quit state before EndGame, so code run by EndGame already finds both in the
 * model. ShowHome stays separate so callers can dismiss their popups in between.
 */
#include "game/screens/settings/quit_level.hpp"

#include "engine/util/log.hpp"
#include "framework/services/ad_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version::quit_level {

void RequestInterstitial() { ADManager::ShowInter("game_quit"); }

void EndLevel() {
  _ApplicationModel::SetWinStreak(0);
  _ApplicationModel::SetCurrGameState(GameState::Quit);
  if (_GameManager* game = _GameManager::Instance()) {
    game->EndGame();
  } else {
    engine::Log::Error("quit without a level controller");
    // With no game to end, the state moves on to Null instead of staying at Quit.
    _ApplicationModel::SetCurrGameState(GameState::Null);
  }
}

void ShowHome() {
  if (WindowManger* windows = WindowManger::Instance()) {
    windows->ShowWindow(_UIConstants::WINDOW_MAIN);
  } else {
    engine::Log::Error("quit without a window manager");
  }
}

} // namespace Test_Version::quit_level
