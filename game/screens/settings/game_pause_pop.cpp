/*
 * Pauses the level under the settings popup and leads either back to play or on to the quit
 * question. beforeShow sets the state to Pause and re-arms the buttons. Close and Quit share one
 * flag, so the first press decides until the next show. Close sets Playing again, while Quit
 * leaves Pause in place for the quit popup, whose own Close ends it.
 */
#include "game/screens/settings/game_pause_pop.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _GamePausePop::Init() {
  _SettingPopBase::Init();
  if (engine::Button* retry = retryBtn.Get()) retry->gameObject()->SetActive(false);
  if (engine::Button* quit = quitBtn.Get()) quitConnection_ = quit->onClick.Add([this] { OnQuitClicked(); });
}

void _GamePausePop::beforeShow(const ParamMapPtr& parameter) {
  _SettingPopBase::beforeShow(parameter);
  isBtnClicked = false;
  // Touch input on the board stops while the state is not Playing.
  _ApplicationModel::SetCurrGameState(GameState::Pause);
}

void _GamePausePop::DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                               std::function<void()> afterShow) {
  PopupAnimManager::BaseShowAnim(group, panel, std::move(afterShow));
}

void _GamePausePop::DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                  std::function<void()> afterDismiss) {
  PopupAnimManager::NoDismissAnim(group, panel, std::move(afterDismiss));
}

void _GamePausePop::onCloseBtnClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  _SettingPopBase::onCloseBtnClicked();
  // Set after the base handler has run, so touch input on the board stays off until then.
  _ApplicationModel::SetCurrGameState(GameState::Playing);
}

void _GamePausePop::OnQuitClicked() {
  // Tests the same flag as Close: pressing both quickly would otherwise resume the level and still
  // open the quit question over it.
  if (isBtnClicked) return;
  isBtnClicked = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupManager* popups = PopupManager::Instance();
  // The level stays paused under the question.
  PopupExtensions::DismissPopWithCache(popups, name());
  PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_GAME_QUIT);
}

void _GamePausePop::OnDestroy() {
  // The handler captures this popup, so it is cut off before the base class tears down.
  quitConnection_.Disconnect();
  _SettingPopBase::OnDestroy();
}

} // namespace Test_Version
