#pragma once

#include <climits>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// A game mode's guide ("resuce mode guide pop" and the others): pages side by side in a scroll
// view, turned by a swipe or by the continue button ("Next", on the last page "Play", which
// closes it), with a row of marks whose wide one is the page shown. When it has closed the
// game window's chain goes on to the boosters in use.
class _GameModeGuidePop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr float _pageWidth = 790.0f;
  static constexpr float _pageHeight = 1085.0f;
  static constexpr float _markGap = 13.0f;
  static constexpr engine::Vector2 _markNormalSize{26.0f, 26.0f};
  static constexpr engine::Vector2 _markInvokeSize{70.0f, 26.0f};
  // Screen pixels a swipe must travel to turn the page.
  static constexpr float kSwipeDistance = 260.7f;
  static constexpr float kTurnSeconds = 0.2f;

  // Its content holds one child per page.
  engine::Ref<engine::ScrollRect> guideView;
  engine::Ref<engine::Button> continueBtn;
  engine::Ref<engine::Text> btnTex;
  // One mark per page, in page order.
  std::vector<engine::Ref<engine::RectTransform>> pageMarks;

  // The largest int until the pages are laid out, before the popup's first frame.
  int pageCnt() const { return pageCnt_; }
  // -1 until the first show.
  int currPageIdx() const { return currPageIdx_; }
  // Clamped to the pages; the page is turned to (tweened while the popup is on screen) before
  // the new index is stored.
  void SetCurrPageIdx(int page);
  float markTotalSize() const { return markTotalSize_; }
  engine::RectTransform* currMark() const { return currMark_.Get(); }

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

 protected:
  // The page layout and the swipe's event trigger.
  void Start() override;

 private:
  void ChangePage(int page);
  void LayoutMarks(int page, bool animated);
  void OnBeginDrag(const engine::PointerEventData& eventData);
  void OnEndDrag(const engine::PointerEventData& eventData);
  void OnContinueClicked();

  engine::Ref<engine::RectTransform> currMark_;
  int pageCnt_ = INT_MAX;
  int currPageIdx_ = -1;
  float pressedPos_ = 0.0f;
  float markTotalSize_ = 0.0f;
  engine::ScopedConnection continueConnection_;
};

} // namespace Test_Version
