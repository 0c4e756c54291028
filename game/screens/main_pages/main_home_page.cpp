/*
 * Keeps the home page's background, Play button and free-coin entry matched to the model. initPage
 * applies the current chapter and also subscribes, so the background does not wait for a first
 * change event. The free-coin subscription lasts only from afterShow to beforeDismiss, and each
 * show reads the count afresh to catch up on changes made while the page was hidden.
 */
#include "game/screens/main_pages/main_home_page.hpp"

#include <cstddef>
#include <string>

#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _MainHomePage::initPage() {
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { onPlayBtnClicked(); });
  checkShownBg(_ApplicationModel::CurrChapterIdx());
  chapterConnection_ = _ApplicationModel::onChapterIdxChanged().Add([this](int chapterIdx) { checkShownBg(chapterIdx); });
}

void _MainHomePage::beforeShow() {
  if (_ApplicationModel::LevelID() != kNoPlayLevelID) return;
  if (engine::Button* play = playBtn.Get()) play->gameObject()->SetActive(false);
}

void _MainHomePage::afterShow() {
  checkFreeCoinDisplay(_ApplicationModel::FreeCoinDailyTimes());
  freeCoinConnection_ =
      _ApplicationModel::onFreeCoinDailyTimesChanged().Add([this](int count) { checkFreeCoinDisplay(count); });
}

void _MainHomePage::beforeDismiss() { freeCoinConnection_ = engine::ScopedConnection(); }

void _MainHomePage::checkShownBg(int chapterIdx) {
  // currChapterIdx starts at -1, so the first valid index gets past this test.
  if (chapterIdx == currChapterIdx) return;
  // Gives null for an index outside the list as well as for an empty slot. The sign is tested
  // before the cast, because -1 as a size_t would be a huge number.
  auto at = [this](int idx) -> engine::GameObject* {
    return idx >= 0 && static_cast<std::size_t>(idx) < chapterBgs.size() ? chapterBgs[static_cast<std::size_t>(idx)].Get()
                                                                          : nullptr;
  };
  engine::GameObject* next = at(chapterIdx);
  // A stored index past the backgrounds keeps the one shown.
  if (next == nullptr) {
    engine::Log::Error("home page: no background for chapter index " + std::to_string(chapterIdx));
    return;
  }
  // The old background goes only once its replacement is known to exist. On the first change
  // at(-1) is null and nothing is hidden.
  if (engine::GameObject* shown = at(currChapterIdx); shown != nullptr && shown->activeSelf()) shown->SetActive(false);
  next->SetActive(true);
  currChapterIdx = chapterIdx;
}

void _MainHomePage::checkFreeCoinDisplay(int count) {
  if (engine::GameObject* entry = freeCoinsCtrl.Get()) entry->SetActive(count > 0);
}

void _MainHomePage::onPlayBtnClicked() {
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_GAME_BEGIN);
}

} // namespace Test_Version
