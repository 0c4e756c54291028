#include "game/screens/main_window/main_window.hpp"

#include <string>

#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _MainWindow::Init() {
  UIWindowBase::Init();
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { OnPlayClicked(); });
}

void _MainWindow::afterShow(const ParamMapPtr& parameter) {
  UIWindowBase::afterShow(parameter);
  if (!parameter) return;
  // Credited at once until the coins fly into a counter of their own.
  if (const int* coins = parameter->Get<int>(_GameConstants::PARAMS_KEY_OBTAIN_COINS_CNT); coins != nullptr && *coins != 0) {
    _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_COINS_APPEAR);
    PositionManager::CoinsEventObtainCoins(*coins, "stage");
    _ApplicationModel::ObtainCoins(*coins);
  }
  if (const std::string* next = parameter->Get<std::string>(_GameConstants::PARAMS_KEY_NEXT_POP_NAME)) {
    PopupExtensions::ShowPopWithCache(PopupManager::Instance(), *next);
  }
}

void _MainWindow::OnPlayClicked() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_GAME_BEGIN);
}

} // namespace Test_Version
