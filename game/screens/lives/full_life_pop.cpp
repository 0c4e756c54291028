/*
 * Offers two ways out of the popup: Play closes it and opens the level begin popup, close just
 * closes it. Init connects the buttons, and one flag shared by both handlers lets a single press
 * through per show, until beforeShow clears it.
 */
#include "game/screens/lives/full_life_pop.hpp"

#include "engine/services/haptics.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _FullLifePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = playBtn.Get()) playConnection_ = button->onClick.Add([this] { OnPlayClicked(); });
  if (engine::Button* button = closeBtn.Get()) closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
}

void _FullLifePop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnClicked = false; }

void _FullLifePop::OnPlayClicked() {
  // The flag also covers the other button: once Play is pressed, a press on close is ignored, and
  // the other way round.
  if (isBtnClicked) return;
  isBtnClicked = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  // Dismissed by name directly, while the begin popup is opened through the cache.
  popups->DismissPop(name());
  PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_GAME_BEGIN);
}

void _FullLifePop::OnCloseClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(name());
}

} // namespace Test_Version
