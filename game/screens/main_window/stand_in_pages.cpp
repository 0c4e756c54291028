/*
 * Hooks the Play button up when the page is initialised; a tap sounds the click and then asks the
 * popup cache for the level begin popup.
 */
#include "game/screens/main_window/stand_in_pages.hpp"

#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void StandInHomePage::initPage() {
  // Kept in a member, as the handler captures this and must not outlive the page.
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { OnPlayClicked(); });
}

void StandInHomePage::OnPlayClicked() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_GAME_BEGIN);
}

} // namespace Test_Version
