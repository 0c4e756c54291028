/*
 * Adds a version line and a contact button to the shared settings popup. Init runs the base setup,
 * writes the version and connects the button; beforeShow re-arms it, and the first press of a show
 * starts a mail.
 */
#include "game/screens/settings/home_setting_pop.hpp"

#include <utility>

#include "engine/services/haptics.hpp"
#include "framework/misc/misc_settings.hpp"
#include "framework/misc/misc_utils.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _HomeSettingPop::Init() {
  _SettingPopBase::Init();
  // Written once, at Init, so appVersion has to be set before that; a later change would not reach
  // the label.
  if (engine::Text* text = versionTex.Get()) text->SetText("version " + appVersion);
  if (engine::Button* contact = contactBtn.Get()) {
    contactConnection_ = contact->onClick.Add([this] { OnContactClicked(); });
  }
}

void _HomeSettingPop::beforeShow(const ParamMapPtr& parameter) {
  _SettingPopBase::beforeShow(parameter);
  isContactClicked = false;
}

void _HomeSettingPop::DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                 std::function<void()> afterShow) {
  PopupAnimManager::BaseShowAnim(group, panel, std::move(afterShow));
}

void _HomeSettingPop::DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                                    std::function<void()> afterDismiss) {
  PopupAnimManager::NoDismissAnim(group, panel, std::move(afterDismiss));
}

void _HomeSettingPop::OnContactClicked() {
  if (isContactClicked) return;
  // Nothing in this handler clears the flag, even if no mail is sent; the button works again after
  // the popup's next beforeShow.
  isContactClicked = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // To the support address of the settings; the address-less form only adds a warning line.
  QORV::MiscUtils::SendEmail(QORV::MiscSettings::Current().supportEmail);
}

} // namespace Test_Version
