#include "game/screens/results/congratulate_pop.hpp"

#include <utility>

#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

void _CongratulatePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = continueBtn.Get()) {
    continueConnection_ = button->onClick.Add([this] { OnContinueClicked(); });
  }
}

void _CongratulatePop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnClicked = false;
  // EndGame reads the state to report the level as won.
  _ApplicationModel::SetCurrGameState(GameState::Success);
}

void _CongratulatePop::DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                  std::function<void()> afterShow) {
  if (group != nullptr) group->SetInteractable(false);
  PopupAnimManager::BaseShowAnim(group, panel, std::move(afterShow));
}

void _CongratulatePop::DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                     std::function<void()> afterDismiss) {
  PopupAnimManager::NoDismissAnim(group, panel, std::move(afterDismiss));
}

void _CongratulatePop::OnContinueClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SPECIAL_CLICKED);
  if (_GameManager* manager = _GameManager::Instance()) {
    manager->EndGame();
  } else {
    engine::Log::Error("congratulate pop: no level controller to end the level");
  }
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  WindowManger* windows = WindowManger::Instance();
  if (windows == nullptr) {
    engine::Log::Error("congratulate pop: no window manager; main window not opened");
    return;
  }
  // The next level is selected as home shows, so its Play starts it.
  windows->ShowWindow(_UIConstants::WINDOW_MAIN, nullptr,
                      [] { _ApplicationModel::SetLevelID(_ApplicationModel::LevelID() + 1); });
}

} // namespace Test_Version
