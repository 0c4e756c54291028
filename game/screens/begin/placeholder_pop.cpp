/*
 * Closes a simple popup on one button press: Init hooks the button up, and each show rearms the
 * guard that the press sets.
 */
#include "game/screens/begin/placeholder_pop.hpp"

#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void PlaceholderPop::Init() {
  UIPopBase::Init();
  if (engine::Button* close = closeBtn.Get()) closeConnection_ = close->onClick.Add([this] { OnCloseClicked(); });
}

void PlaceholderPop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnPressed = false; }

void PlaceholderPop::OnCloseClicked() {
  if (isBtnPressed) return;
  // Set before the dismissal, so a second click before the next beforeShow cannot dismiss twice.
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
}

} // namespace Test_Version
