/*
 * Asks whether to leave the level and carries out the answer. beforeShow re-arms the buttons and
 * picks one of two heart objects by whether unlimited lives are running. Close sets the state to
 * Playing, while Quit hands over to the win streak question or ends the level and goes home. Both
 * buttons share one flag, so a show takes one answer.
 */
#include "game/screens/settings/game_quit_pop.hpp"

#include "engine/services/haptics.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/settings/quit_level.hpp"

namespace Test_Version {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

void _GameQuitPop::Init() {
  UIPopBase::Init();
  if (engine::Button* close = closeBtn.Get()) closeConnection_ = close->onClick.Add([this] { OnCloseClicked(); });
  if (engine::Button* quit = quitBtn.Get()) quitConnection_ = quit->onClick.Add([this] { OnQuitClicked(); });
}

void _GameQuitPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isClickedBtn = false;
  _LifeTimerManager* lives = _LifeTimerManager::Instance();
  // With no life manager the lives count as limited, so the breaking heart shows.
  const bool unlimited = lives != nullptr && lives->IsInfinityTime();
  SetShown(heartMobius, unlimited);
  SetShown(heartBreak, !unlimited);
}

void _GameQuitPop::afterDismiss(const ParamMapPtr& /*parameter*/) {
  // Both are hidden here and the choice is made afresh at the next show, so unlimited time that
  // starts or runs out in between is picked up.
  SetShown(heartBreak, false);
  SetShown(heartMobius, false);
}

void _GameQuitPop::OnCloseClicked() {
  if (isClickedBtn) return;
  isClickedBtn = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
}

void _GameQuitPop::OnQuitClicked() {
  if (isClickedBtn) return;
  isClickedBtn = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupManager* popups = PopupManager::Instance();
  // With a streak running, nothing has ended yet when this returns: the streak popup takes over
  // the question. The press flag stays set, so these buttons work again only after another
  // beforeShow.
  if (_ApplicationModel::WinStreak() > 0) {
    PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_STOP_WIN_STREAK);
    return;
  }
  quit_level::RequestInterstitial();
  quit_level::EndLevel();
  PopupExtensions::DismissPopWithCache(popups, name());
  quit_level::ShowHome();
}

} // namespace Test_Version
