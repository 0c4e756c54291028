/*
 * Dismisses itself on its Close button, one dismissal per show: the first tap sets a flag that
 * swallows later ones, and the next show clears it.
 */
#include "game/screens/main_window/stand_in_pops.hpp"

#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void StandInDirectPop::Init() {
  UIPopBase::Init();
  if (engine::Button* close = closeBtn.Get()) closeConnection_ = close->onClick.Add([this] { OnCloseClicked(); });
}

// A popup shown again would otherwise ignore its Close, since the flag stays set after the first
// tap.
void StandInDirectPop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnPressed = false; }

void StandInDirectPop::OnCloseClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupManager::Instance()->DismissPop(name());
}

} // namespace Test_Version
