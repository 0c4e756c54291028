/*
 * Ties a page's hooks to its object's active state. ShowPage and DismissPage run the before part
 * themselves, store the after action and switch the object; OnEnable and OnDisable then deliver
 * the after part. _isShow limits each side to one delivery per change.
 */
#include "framework/pages/ui_page_base.hpp"

#include <utility>

namespace VelmoUtils {

engine::RectTransform* UIPageBase::Wrap() {
  // Works before initialisation too, filling the same cached reference that InitOnce sets.
  if (_wrap.empty()) _wrap = gameObject()->rectTransform();
  return _wrap.Get();
}

void UIPageBase::InitPage() {
  if (!_isInit) InitOnce();
}

void UIPageBase::InitOnce() {
  // Set first, so an InitPage call made from within initPage returns at once.
  _isInit = true;
  _wrap = gameObject()->rectTransform();
  _canvasGrop = getComponent<engine::CanvasGroup>();
  initPage();
}

void UIPageBase::ShowPage(std::function<void()> beforeShowPage, std::function<void()> afterShowPageAction) {
  if (!_isInit) InitOnce();
  beforeShow();
  if (beforeShowPage) beforeShowPage();
  // Must be stored before SetActive, since OnEnable reads it.
  afterShowPage = std::move(afterShowPageAction);
  gameObject()->SetActive(true);
}

void UIPageBase::DismissPage(std::function<void()> beforeDismissPage, std::function<void()> afterDismissPage) {
  _canvasGrop->SetInteractable(false);
  beforeDismiss();
  if (beforeDismissPage) beforeDismissPage();
  afterDisMissPage = std::move(afterDismissPage);
  gameObject()->SetActive(false);
}

void UIPageBase::OnEnable() {
  if (!_isInit || _isShow) return;
  _isShow = true;
  _canvasGrop->SetInteractable(true);
  afterShow();
  // A copy: the action may start another show or dismiss that replaces the stored one.
  std::function<void()> action = afterShowPage;
  if (action) action();
}

void UIPageBase::OnDisable() {
  if (!_isInit || !_isShow) return;
  _isShow = false;
  afterDismiss();
  std::function<void()> action = afterDisMissPage;
  if (action) action();
}

} // namespace VelmoUtils
