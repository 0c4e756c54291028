#include "game/screens/main_window/main_window.hpp"

#include "framework/windows/window_manger.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/playable_modes.hpp"

namespace Test_Version {

void _MainWindow::Init() {
  UIWindowBase::Init();
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { OnPlayClicked(); });
}

void _MainWindow::OnPlayClicked() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // Why a level did not open is logged; the player stays here.
  if (!LoadPlayableLevel(_ApplicationModel::LevelID())) return;
  if (WindowManger* windows = WindowManger::Instance()) windows->ShowWindow(_UIConstants::WINDOW_GAME);
}

} // namespace Test_Version
