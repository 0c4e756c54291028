/*
 * Joins the menu, the sliding strip of pages and the life and coin displays. Page changes start at
 * the menu: its event reaches changePage, which shows the new page and moves the strip, and
 * finishSlide then dismisses the old page. The subscription made in Init has to exist before the
 * first OnEnable, since layoutStrip orders the home page and the window hears of it only through
 * that event.
 */
#include "game/screens/main_window/main_window.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/displays/coin_fly_in.hpp"

namespace Test_Version {

void _MainWindow::Init() {
  UIWindowBase::Init();
  if (engine::Button* button = settingBtn.Get()) {
    connections_.emplace_back(button->onClick.Add([this] { onSettingBtnClicked(); }));
  }
  if (engine::Button* button = addLifeBtn.Get()) {
    connections_.emplace_back(button->onClick.Add([this] { onAddLifeBtnClicked(); }));
  }
  if (engine::Button* button = addCoinBtn.Get()) {
    connections_.emplace_back(button->onClick.Add([this] { onAddCoinBtnClicked(); }));
  }
  if (_MainMenuManager* menu = mainMenuManager.Get()) {
    connections_.emplace_back(menu->onPageChanged.Add([this](int page, bool animate) { changePage(page, animate); }));
  }
  if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) {
    // Applied at once, because the event reports only later changes.
    checkLifeCnt(lives->CachedLifeCnt());
    connections_.emplace_back(lives->onLifeCntChanged.Add([this](int lifeCnt) { checkLifeCnt(lifeCnt); }));
  }
}

void _MainWindow::OnEnable() {
  // OnEnable runs again each time the window is re-enabled. A second layout would measure the
  // strip after it was widened and initialise the pages again.
  if (laidOut_) return;
  laidOut_ = true;
  layoutStrip();
}

void _MainWindow::layoutStrip() {
  engine::RectTransform* strip = contentWrap.Get();
  if (strip == nullptr) return;
  const int n = static_cast<int>(mainPages.size());
  // Read before the resize: this is the width of one screen, and the later offsets build on it.
  const float width = strip->rect().width;
  const float middle = static_cast<float>(n - 1) / 2.0f;
  // Size deltas add to the parent's size where anchors are stretched. With 3 pages and a width of
  // 1000, the strip grows by 2000 to 3000, and each page takes 2000 off that to end at 1000.
  strip->SetSizeDelta({width * static_cast<float>(n - 1), 0.0f});
  for (int i = 0; i < n; ++i) {
    VelmoUtils::UIPageBase* page = mainPages[static_cast<std::size_t>(i)].Get();
    if (page == nullptr) continue;
    if (engine::RectTransform* wrap = page->Wrap()) {
      wrap->SetSizeDelta({width * static_cast<float>(1 - n), 0.0f});
      // For the same 3 pages middle is 1, which puts them at -1000, 0 and 1000 around the strip's
      // centre.
      wrap->SetAnchoredPosition({width * (static_cast<float>(i) - middle), 0.0f});
    }
    page->InitPage();
  }
  pageCnt_ = n;
  screenWidth_ = width;
  // Comes last because it can raise the page event at once, and changePage then needs the page
  // count, the screen width and initialised pages.
  if (_MainMenuManager* menu = mainMenuManager.Get()) menu->InitMainMenu(kHomePage);
}

void _MainWindow::beforeShow(const ParamMapPtr& parameter) { UIWindowBase::beforeShow(parameter); }

void _MainWindow::afterShow(const ParamMapPtr& parameter) {
  UIWindowBase::afterShow(parameter);
  if (!parameter) return;
  if (const int* coins = parameter->Get<int>(_GameConstants::PARAMS_KEY_OBTAIN_COINS_CNT)) flyCoins(*coins);
  if (const std::string* next = parameter->Get<std::string>(_GameConstants::PARAMS_KEY_NEXT_POP_NAME)) {
    PopupExtensions::ShowPopWithCache(PopupManager::Instance(), *next);
  }
}

void _MainWindow::checkLifeCnt(int lifeCnt) {
  // The plus is hidden from 5 lives up and at -1, the count that opens the unlimited-life popup;
  // with 3 lives it shows.
  if (engine::Image* plus = addLifePlusIcon.Get()) plus->gameObject()->SetActive(!(lifeCnt > 4 || lifeCnt == -1));
}

void _MainWindow::flyCoins(int coinsCnt) {
  if (coinsCnt == 0) return;
  // Reported once with the full amount, while the model gains the coins through the callback
  // below, one share at a time.
  PositionManager::CoinsEventObtainCoins(coinsCnt, "stage");
  FlyCoinsToCounter(coinPref, coinsTarget.Get(), kFlyCoinIcons, coinsCnt, true,
                    [](int share) { _ApplicationModel::ObtainCoins(share); });
}

void _MainWindow::onAddLifeBtnClicked() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  _LifeTimerManager* lives = _LifeTimerManager::Instance();
  // Without a life manager the count falls back to the maximum, which leads to the full-life popup
  // and not to a purchase.
  const int count = lives != nullptr ? lives->CachedLifeCnt() : _LifeTimerManager::_maxLifeCnt;
  if (count == -1) {
    PopupManager::Instance()->ShowPop(_UIConstants::POP_UNLIMITED_LIFE);
  } else if (count == _LifeTimerManager::_maxLifeCnt) {
    PopupManager::Instance()->ShowPop(_UIConstants::POP_FULL_LIFE);
  } else {
    PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_PURCHASE_LIFE);
  }
}

void _MainWindow::onAddCoinBtnClicked() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // Goes through the menu and not straight to changePage, so the highlighted item and the page
  // shown stay in agreement.
  if (_MainMenuManager* menu = mainMenuManager.Get()) menu->orderedPage(kShopPage, true);
}

void _MainWindow::onSettingBtnClicked() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_HOME_SETTING);
}

void _MainWindow::OrderedPage(int pageIdx, bool invokeAnim) {
  if (_MainMenuManager* menu = mainMenuManager.Get()) menu->orderedPage(pageIdx, invokeAnim);
}

void _MainWindow::changePage(int pageIdx, bool invokeAnim) {
  // An index with no page behind it is dropped, and the current page stays.
  if (pageIdx < 0 || pageIdx >= static_cast<int>(mainPages.size())) return;
  // A tap within a slide: that slide ends first, so its old page goes and one page stays shown.
  if (slide_.IsActive()) slide_.Complete();
  _ApplicationModel::CheckTimeUpdate();
  // Shown before the strip moves, so the page is visible as it slides in; the old one stays until
  // finishSlide.
  if (VelmoUtils::UIPageBase* page = mainPages[static_cast<std::size_t>(pageIdx)].Get()) page->ShowPage();
  engine::RectTransform* strip = contentWrap.Get();
  // The strip moves opposite to the page's own offset: with 3 pages of 1000, page 0 sits at -1000,
  // so a target of 1000 brings it to the centre.
  const float target = -screenWidth_ * (static_cast<float>(pageIdx) - static_cast<float>(pageCnt_ - 1) / 2.0f);
  if (invokeAnim && strip != nullptr) {
    slide_ = engine::tween::DOAnchorPos(strip, {target, 0.0f}, kSlideTime)->OnComplete([this, pageIdx] {
      finishSlide(pageIdx);
    });
    return;
  }
  if (strip != nullptr) strip->SetAnchoredPosition({target, 0.0f});
  finishSlide(pageIdx);
}

void _MainWindow::finishSlide(int pageIdx) {
  // A negative index means no page has been shown yet, and the second test keeps a page from being
  // dismissed by its own arrival.
  if (currPageIdx_ >= 0 && currPageIdx_ != pageIdx) {
    if (VelmoUtils::UIPageBase* old = mainPages[static_cast<std::size_t>(currPageIdx_)].Get()) old->DismissPage();
  }
  currPageIdx_ = pageIdx;
}

} // namespace Test_Version
