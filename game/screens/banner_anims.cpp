/*
 * Pairs the banner sounds with the framework's slides and switches the canvas group around them;
 * both functions accept a null group and hand the caller's callback to the slide.
 */
#include "game/screens/banner_anims.hpp"

#include <utility>

#include "framework/popups/popup_anim_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void ShowBannerWithSound(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow) {
  if (group != nullptr) {
    // Hidden before the slide is started, so the banner can't flash up at full opacity first.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
  }
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BANNER_ENTER);
  PopupAnimManager::BannerShowAnim(group, panel, std::move(afterShow));
}

void DismissBannerWithSound(engine::CanvasGroup* group, engine::RectTransform* panel,
                            std::function<void()> afterDismiss) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BANNER_EXIT);
  PopupAnimManager::BannerDismissAnim(group, panel, std::move(afterDismiss));
  // Input is shut off before this function returns, without waiting for afterDismiss.
  if (group != nullptr) group->SetInteractable(false);
}

} // namespace Test_Version
