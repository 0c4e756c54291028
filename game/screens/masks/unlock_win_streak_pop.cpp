/*
 * Closes on Play: the first tap of a show gives haptic and sound feedback and dismisses the popup
 * by name through the popup cache; later taps are dropped until the next show clears the flag.
 */
#include "game/screens/masks/unlock_win_streak_pop.hpp"

#include "engine/services/haptics.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _UnlockWinStreakPop::Init() {
  UIPopBase::Init();
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { OnPlayClicked(); });
}

void _UnlockWinStreakPop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnPressed = false; }

void _UnlockWinStreakPop::OnPlayClicked() {
  if (isBtnPressed) return;
  // Set before the dismissal, so that a tap arriving during it is already ignored.
  isBtnPressed = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
}

} // namespace Test_Version
