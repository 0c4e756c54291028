#include "game/screens/results/game_over_banner.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

void _GameOverBanner::Init() {
  UIPopBase::Init();
  if (engine::Button* button = retryBtn.Get()) {
    retryConnection_ = button->onClick.Add([this] { OnRetryClicked(); });
  }
}

void _GameOverBanner::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnClicked = false; }

void _GameOverBanner::OnRetryClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // The state is still Fail here, so the level is reported as lost.
  if (_GameManager* manager = _GameManager::Instance()) {
    manager->EndGame();
  } else {
    engine::Log::Error("game over banner: no level controller to end the level");
  }
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  if (WindowManger* windows = WindowManger::Instance()) {
    windows->ShowWindow(_UIConstants::WINDOW_MAIN);
  } else {
    engine::Log::Error("game over banner: no window manager; main window not opened");
  }
}

} // namespace Test_Version
