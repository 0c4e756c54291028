/*
 * Decides what follows a won level: which result popup opens, a single raise of the win streak per
 * show, and the way back to the main window. GoHomeAfterWin gives back the life, ends the level
 * and closes the popups before it opens the main window. The level index moves on last, in the
 * window's callback or later by the chapter card.
 */
#include "game/screens/results/won_level.hpp"

#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

const char* WonLevelResultPop(int levelID, bool winStreakUnlocked) {
  // One is added before taking the digit because the index is 0-based: index 4 is level 5 and
  // index 18 is level 19, which both qualify, while index 9 is level 10 and does not.
  const int lastDigit = (levelID + 1) % 10;
  if (winStreakUnlocked && (lastDigit == 5 || lastDigit == 9)) return _UIConstants::POP_GAME_COMPLETE_REWARD;
  return _UIConstants::POP_GAME_COMPLETE;
}

void RaiseWinStreakOnce(bool& raised) {
  if (raised) return;
  raised = true;
  // The model ignores it while the streak is locked.
  _ApplicationModel::SetWinStreak(_ApplicationModel::WinStreak() + 1);
}

void GoHomeAfterWin(const std::string& from, std::optional<int> coins) {
  // Asked before anything moves the level on.
  const bool chapterEnds = _ApplicationModel::IsUnlockLevel();
  if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) {
    if (!lives->IsInfinityTime()) lives->SetCachedLifeCnt(lives->CachedLifeCnt() + 1);
  }
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SPECIAL_CLICKED);
  if (_GameManager* manager = _GameManager::Instance()) {
    manager->EndGame();
  } else {
    engine::Log::Error(from + ": no level controller to end the level");
  }
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());

  ParamMapPtr parameter;
  // Stays null when there is nothing to pass on. Both places below that write to it run only under
  // a condition that has created it here.
  if (coins || chapterEnds) parameter = MakeParams();
  if (coins) parameter->Set(_GameConstants::PARAMS_KEY_OBTAIN_COINS_CNT, *coins);
  WindowManger* windows = WindowManger::Instance();
  // The level has already ended and the popups are closed by now; leaving here keeps the level
  // index unchanged.
  if (windows == nullptr) {
    engine::Log::Error(from + ": no window manager; main window not opened");
    return;
  }
  if (chapterEnds) {
    parameter->Set(_GameConstants::PARAMS_KEY_NEXT_POP_NAME, std::string(_UIConstants::POP_UNLOCK_CHAPTER));
    windows->ShowWindow(_UIConstants::WINDOW_MAIN, parameter);
  } else {
    windows->ShowWindow(_UIConstants::WINDOW_MAIN, parameter,
                        [] { _ApplicationModel::SetLevelID(_ApplicationModel::LevelID() + 1); });
  }
}

} // namespace Test_Version
