/*
 * Keeps three saved switches, their effect on the game and their button icons in step. Showing the
 * popup and pressing a toggle both go through ApplySetting, which writes the model, acts on
 * haptics or music where the setting needs it, and then swaps the sprite. The type number is the
 * shared index into the sprite lists and the icon cache, so their order must match triggerType.
 * Init has to run before the first show, because it sizes that cache.
 */
#include "game/screens/settings/setting_pop_base.hpp"

#include <cstddef>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr float kMusicFade = 0.5f;
constexpr float kBossMusicVolume = 1.0f;
constexpr float kBackgroundMusicVolume = 0.75f;

} // namespace

void _SettingPopBase::Init() {
  UIPopBase::Init();
  if (engine::Button* button = closeBtn.Get()) {
    closeConnection_ = button->onClick.Add([this] { onCloseBtnClicked(); });
  }
  if (engine::Button* button = musicBtn.Get()) musicConnection_ = button->onClick.Add([this] { OnMusicClicked(); });
  if (engine::Button* button = soundBtn.Get()) soundConnection_ = button->onClick.Add([this] { OnSoundClicked(); });
  if (engine::Button* button = vibrationBtn.Get()) {
    vibrationConnection_ = button->onClick.Add([this] { OnVibrationClicked(); });
  }
  // One empty slot per on-sprite. TriggerIcon rejects an index past this size, so a short onStates
  // leaves the later settings without an icon even if offStates is longer.
  triggers.resize(onStates.size());
}

// Feeds the saved values back through ApplySetting, so a show does more than paint icons: it also
// sets the haptics switch and makes the playlist call for music again. The close guard is released
// here, which lets the same popup object be shown repeatedly.
void _SettingPopBase::beforeShow(const ParamMapPtr& /*parameter*/) {
  isClosePressed_ = false;
  ApplySetting(music, _ApplicationModel::MusicTrigger());
  ApplySetting(sound, _ApplicationModel::SoundTrigger());
  ApplySetting(vibration, _ApplicationModel::VibrationTrigger());
}

engine::Image* _SettingPopBase::TriggerIcon(int type) {
  if (type < 0 || static_cast<std::size_t>(type) >= triggers.size()) return nullptr;
  engine::Ref<engine::Image>& icon = triggers[static_cast<std::size_t>(type)];
  // The search runs until the child is found; while "icon" is missing the slot stays empty and the
  // next call looks again.
  if (icon.empty()) {
    const engine::Ref<engine::Button>* buttons[] = {&musicBtn, &soundBtn, &vibrationBtn};
    // Needed because the cache may be longer than the button table: with four on-sprites, type 3
    // passes the first check and is stopped here.
    if (static_cast<std::size_t>(type) >= std::size(buttons)) return nullptr;
    engine::Button* button = buttons[type]->Get();
    if (button == nullptr) return nullptr;
    engine::Transform* child = button->transform()->Find("icon");
    if (child != nullptr) icon = child->GetComponent<engine::Image>();
  }
  return icon.Get();
}

void _SettingPopBase::ApplySetting(int type, bool on) {
  switch (type) {
    case vibration:
      _ApplicationModel::SetVibrationTrigger(on);
      engine::Haptics::SetEnabled(on);
      break;
    case sound: _ApplicationModel::SetSoundTrigger(on); break;
    case music:
      _ApplicationModel::SetMusicTrigger(on);
      // Off fades the playlist out over half a second. On picks the playlist by the current game
      // mode, so switching music back on in a Boss level resumes the boss playlist and not the
      // background one.
      if (!on) {
        _MusicManager::StopPlaylist(true, kMusicFade);
      } else if (_ApplicationModel::CurrGameMode() == GameMode::Boss) {
        _MusicManager::PlayMusicByPlaylist(_MusicConstants::MUSIC_BATTLE_BOSS, kBossMusicVolume);
      } else {
        _MusicManager::PlayMusicByPlaylist(_MusicConstants::MUSIC_BACKGROUND, kBackgroundMusicVolume);
      }
      break;
    default: return;
  }
  const std::size_t index = static_cast<std::size_t>(type);
  const std::vector<std::string>& states = on ? onStates : offStates;
  engine::Image* icon = TriggerIcon(type);
  // Sound switched off, for example, puts offStates[1] on the sound button. A missing icon or
  // sprite skips only the picture; the setting itself has already changed.
  if (icon != nullptr && index < states.size()) icon->SetSprite(states[index]);
}

void _SettingPopBase::OnMusicClicked() {
  ApplySetting(music, !_ApplicationModel::MusicTrigger());
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
}

void _SettingPopBase::OnSoundClicked() {
  // After the change: the click is heard only when sound is now on.
  ApplySetting(sound, !_ApplicationModel::SoundTrigger());
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
}

void _SettingPopBase::OnVibrationClicked() {
  ApplySetting(vibration, !_ApplicationModel::VibrationTrigger());
  // Comes after the toggle, so the pulse is requested under the new haptics setting.
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
}

void _SettingPopBase::onCloseBtnClicked() {
  if (isClosePressed_) return;
  // Stays set until the next beforeShow, so repeated presses during the dismissal do nothing.
  isClosePressed_ = true;
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
}

// With the cache empty TriggerIcon returns nullptr, so a late ApplySetting touches no image.
void _SettingPopBase::OnDestroy() { triggers.clear(); }

} // namespace Test_Version
