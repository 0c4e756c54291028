/*
 * Fills one chapter card and keeps it in step with the player's level. InitChapterInfo stores the
 * record first, because UpdateChapterInfo derives the state, bar and texts from it; later updates
 * need only a new level id. That state decides whether a tap on the card asks the gallery for a
 * hint. The chest's tips run apart from it, through a flag that opening sets and the timer or a
 * page dismissal clears.
 */
#include "game/screens/main_pages/chapter_item_ctrl.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/services/haptics.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace {

// The chest plays the first generation's click; the one sound player serves both.
constexpr const char* kChestSound = "ui_click";

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

std::string ChapterItemCtrl::LockHint(int levelNumber) {
  return "Reach Level " + std::to_string(levelNumber) + " to\nunlock this chapter!";
}

void ChapterItemCtrl::Awake() {
  if (engine::Button* button = thisBtn.Get()) thisConnection_ = button->onClick.Add([this] { onChapterItemClicked(); });
}

void ChapterItemCtrl::InitChapterInfo(ChapterInfo chapterInfo, std::function<void(const std::string&)> callBack) {
  info = std::move(chapterInfo);
  // A chapter with no sprite keeps the picture the card already has.
  if (std::optional<std::string> sprite = Test_Version::_ResourcesManager::LoadChapterSprite(info.chapterIdx)) {
    if (engine::Image* picture = surfacePlot.Get()) picture->SetSprite(*sprite);
  }
  UpdateChapterInfo(Test_Version::_ApplicationModel::LevelID());
  isShowTips = false;
  SetActive(tipsContent, false);
  if (engine::Button* chest = chestBtn.Get()) chestConnection_ = chest->onClick.Add([this] { onShowTipsBtnClicked(); });
  clickInteraction = std::move(callBack);
}

void ChapterItemCtrl::UpdateChapterInfo(int currLevel) {
  const int start = info.startLevel;
  const int count = info.levelCnt;
  // The range is half-open: with startLevel 20 and levelCnt 10, id 19 is locked, 20 to 29 are in
  // progress and 30 is complete.
  if (currLevel < start) {
    currState = ChapterState::Lock;
  } else if (currLevel < start + count) {
    currState = ChapterState::Process;
    if (engine::Image* bar = fillBar.Get()) {
      // Id 25 of that chapter fills half the bar and reads "5 / 10". The count is above zero in
      // this branch, since otherwise no id could fall inside the range.
      bar->SetFillAmount(static_cast<float>(currLevel - start) / static_cast<float>(count));
    }
    SetText(processTex, std::to_string(currLevel - start) + " / " + std::to_string(count));
  } else {
    currState = ChapterState::Complete;
  }
  SetActive(bottomCmplBefore, currState == ChapterState::Process);
  SetActive(bottomCmplAfter, currState == ChapterState::Complete);
  SetActive(lockedPlot, currState == ChapterState::Lock);
  // Shown counting from 1: start 20 with 10 levels reads "Lv 21-30".
  SetText(levelHint, "Lv " + std::to_string(start + 1) + "-" + std::to_string(start + count));
  SetText(mainTitleTex, info.chapterName);
  SetText(subTitleTex, "Chapter " + std::to_string(info.chapterIdx));
  chapterIdx = info.chapterIdx;
}

void ChapterItemCtrl::OnDismissPage() {
  if (isShowTips) HideTips();
}

void ChapterItemCtrl::onChapterItemClicked() {
  Test_Version::_MusicManager::PlaySoundEffectByName(Test_Version::_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  if (currState != ChapterState::Lock) return;
  engine::Haptics::Medium();
  if (engine::Animator* animator = states.Get()) animator->Play(kLockClickState);
  // The hint also counts from 1, so startLevel 20 asks for level 21. The callback is tested
  // because calling an empty std::function throws.
  if (clickInteraction) clickInteraction(LockHint(info.startLevel + 1));
}

void ChapterItemCtrl::onShowTipsBtnClicked() {
  // Taps on the chest while the bubble is open do nothing, so each opening starts one timer.
  if (isShowTips) return;
  Test_Version::_MusicManager::PlaySoundEffectByName(kChestSound);
  isShowTips = true;
  SetActive(tipsContent, true);
  // Never cancelled: a bubble closed and opened again within the 2 s closes early.
  engine::Ref<ChapterItemCtrl> self(this);
  // The delayed call holds a Ref instead of this and checks it on firing, because the card may be
  // gone by then.
  DelayToInvoke::DelayToInvokeBySecond(
      [self] {
        if (ChapterItemCtrl* card = self.Get()) card->HideTips();
      },
      kTipsSeconds);
}

void ChapterItemCtrl::HideTips() {
  isShowTips = false;
  SetActive(tipsContent, false);
}
