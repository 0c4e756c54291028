/*
 * Leads the player through a row of guide pages, by swipe or by button, and closes from the last
 * one. Start counts and sizes the pages and hooks up the drag handlers. Both kinds of input end in
 * SetCurrPageIdx, which limits the index, lets ChangePage move the content and the marks, and then
 * stores the index. Once dismissed, the popup hands control back to the game window through
 * CheckPropUse.
 */
#include "game/screens/guides/game_mode_guide_pop.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"

namespace Test_Version {

void _GameModeGuidePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = continueBtn.Get()) {
    continueConnection_ = button->onClick.Add([this] { OnContinueClicked(); });
  }
}

void _GameModeGuidePop::Start() {
  engine::ScrollRect* view = guideView.Get();
  engine::RectTransform* content = view != nullptr ? view->content().Get() : nullptr;
  if (content == nullptr) {
    engine::Log::Error("popup " + name() + " has no pages: its scroll view or content is missing");
    return;
  }
  // The page count comes from the content's children, so adding a page in the scene needs no
  // change here. A child that is not a RectTransform is skipped below but still counts as a page.
  pageCnt_ = content->childCount();
  content->SetSizeDelta({_pageWidth * static_cast<float>(pageCnt_), _pageHeight});
  for (int i = 0; i < pageCnt_; ++i) {
    auto* page = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
    if (page == nullptr) continue;
    page->SetSizeDelta({_pageWidth, _pageHeight});
    page->SetPivot({1.0f, 0.5f});
    page->SetAnchoredPosition({_pageWidth * static_cast<float>(i), 0.0f});
  }
  const float marks = static_cast<float>(pageMarks.size());
  // Exactly one mark has the current size, so the total is the same on every page. With 3 marks,
  // normal width 20, gap 10 and current width 40 it is 30 * 2 + 40 = 100.
  markTotalSize_ = (_markNormalSize.x + _markGap) * (marks - 1.0f) + _markInvokeSize.x;

  // The trigger lives on the scroll view, below this popup: it goes with it.
  engine::Ref<_GameModeGuidePop> self(this);
  auto* trigger = view->gameObject()->AddComponent<engine::EventTrigger>();
  trigger->triggers.push_back({engine::EventTrigger::Type::BeginDrag, [self](engine::PointerEventData& data) {
                                 if (_GameModeGuidePop* pop = self.Get()) pop->OnBeginDrag(data);
                               }});
  trigger->triggers.push_back({engine::EventTrigger::Type::EndDrag, [self](engine::PointerEventData& data) {
                                 if (_GameModeGuidePop* pop = self.Get()) pop->OnEndDrag(data);
                               }});
}

void _GameModeGuidePop::SetCurrPageIdx(int page) {
  // With 3 pages a request for page 3 gives 2 and one for -1 gives 0, so callers may step past
  // either end. The inner max keeps the upper bound at 0 when there are no pages, since std::clamp
  // needs a lower bound that is not above the upper one.
  const int clamped = std::clamp(page, 0, std::max(pageCnt_ - 1, 0));
  ChangePage(clamped);
  currPageIdx_ = clamped;
}

void _GameModeGuidePop::beforeShow(const ParamMapPtr& /*parameter*/) { SetCurrPageIdx(0); }

void _GameModeGuidePop::afterShow(const ParamMapPtr& /*parameter*/) {
  // The first show laid the marks out before the pages were counted.
  LayoutMarks(0, false);
}

void _GameModeGuidePop::afterDismiss(const ParamMapPtr& /*parameter*/) {
  if (_GameWindow* window = CurrentGameWindow()) window->CheckPropUse();
}

void _GameModeGuidePop::ChangePage(int page) {
  // An inactive popup jumps straight to the page; only an active one glides there.
  const bool animated = gameObject()->activeInHierarchy();
  LayoutMarks(page, animated);
  engine::ScrollRect* view = guideView.Get();
  if (engine::RectTransform* content = view != nullptr ? view->content().Get() : nullptr) {
    // The content moves left by one page width per page: at width 1000, page 2 puts it at -2000.
    const engine::Vector2 at{-_pageWidth * static_cast<float>(page), 0.0f};
    // A turn still running must not pull the content back.
    engine::tween::Kill(content);
    if (animated) {
      engine::tween::DOAnchorPos(content, at, kTurnSeconds);
    } else {
      content->SetAnchoredPosition(at);
    }
  }
  if (engine::Text* text = btnTex.Get()) text->SetText(page < pageCnt_ - 1 ? "Next" : "Play");
}

void _GameModeGuidePop::LayoutMarks(int page, bool animated) {
  // Every mark is sized below, the one that was current included.
  float x = -markTotalSize_ / 2.0f;
  for (std::size_t i = 0; i < pageMarks.size(); ++i) {
    const bool current = static_cast<int>(i) == page;
    const engine::Vector2 size = current ? _markInvokeSize : _markNormalSize;
    const float centre = x + _markGap * static_cast<float>(i) + size.x / 2.0f;
    // Advanced before the null check, so a missing mark leaves its place empty and the later marks
    // keep theirs.
    x += size.x + _markGap;
    engine::RectTransform* mark = pageMarks[i].Get();
    if (mark == nullptr) continue;
    if (current) currMark_ = mark;
    // A tween left from an earlier turn would go on writing the old size and position over the new
    // ones.
    engine::tween::Kill(mark);
    if (animated) {
      engine::tween::DOSizeDelta(mark, size, kTurnSeconds);
      engine::tween::DOAnchorPosX(mark, centre, kTurnSeconds);
    } else {
      mark->SetSizeDelta(size);
      mark->SetAnchoredPosition({centre, 0.0f});
    }
  }
}

void _GameModeGuidePop::OnBeginDrag(const engine::PointerEventData& eventData) { pressedPos_ = eventData.position.x; }

void _GameModeGuidePop::OnEndDrag(const engine::PointerEventData& eventData) {
  const float dx = eventData.position.x - pressedPos_;
  int page = currPageIdx_;
  // Moving left (negative dx) goes to the next page, moving right to the previous one. A drag of
  // exactly kSwipeDistance does not count as a turn.
  if (std::abs(dx) > kSwipeDistance) page += dx < 0.0f ? 1 : -1;
  // Also a short swipe turns back to the page, which the drag moved aside.
  SetCurrPageIdx(page);
}

void _GameModeGuidePop::OnContinueClicked() {
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // The comparison also holds with no pages (0 >= -1), so the button can still close an empty
  // guide.
  if (currPageIdx_ >= pageCnt_ - 1) {
    if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(gameObject()->name());
    return;
  }
  SetCurrPageIdx(currPageIdx_ + 1);
}

} // namespace Test_Version
