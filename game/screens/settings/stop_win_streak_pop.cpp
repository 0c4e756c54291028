/*
 * Lets the player confirm or cancel giving up a level. Both buttons share one flag, so whichever
 * is pressed first wins and the other is ignored until the next show. Cancelling puts the game
 * state back to Playing and closes the popups; confirming hands the work to quit_level.
 */
#include "game/screens/settings/stop_win_streak_pop.hpp"

#include "engine/services/haptics.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/settings/quit_level.hpp"

namespace Test_Version {

void _StopWinStreakPop::Init() {
  UIPopBase::Init();
  if (engine::Button* close = closeBtn.Get()) closeConnection_ = close->onClick.Add([this] { OnCloseClicked(); });
  if (engine::Button* quit = quitBtn.Get()) quitConnection_ = quit->onClick.Add([this] { OnQuitClicked(); });
}

void _StopWinStreakPop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnPressed = false; }

void _StopWinStreakPop::beforeDismiss(const ParamMapPtr& /*parameter*/) { isBtnPressed = true; }

void _StopWinStreakPop::OnCloseClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // The streak is left alone here; only EndLevel resets it.
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
}

void _StopWinStreakPop::OnQuitClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  quit_level::RequestInterstitial();
  // The order matters: the level ends while the popup is still up, then the popups and their cache
  // are cleared, and the main window is opened last.
  quit_level::EndLevel();
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  quit_level::ShowHome();
}

} // namespace Test_Version
