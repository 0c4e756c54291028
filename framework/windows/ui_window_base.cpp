/*
 * Runs a window's show and dismiss sequences. Each does its opening steps at once and packs the
 * closing ones into a closure, which is handed to the animation or, without one, called on the
 * spot.
 */
#include "framework/windows/ui_window_base.hpp"

#include <utility>

#include "engine/core/game_object.hpp"

void UIWindowBase::Init() {
  _isInit = true;
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  _anim = GetComponent<IWindownAnim>();
}

void UIWindowBase::beforeShow(const ParamMapPtr& /*parameter*/) {}
void UIWindowBase::afterShow(const ParamMapPtr& /*parameter*/) {}
void UIWindowBase::beforeDismiss(const ParamMapPtr& /*parameter*/) {}
void UIWindowBase::afterDismiss(const ParamMapPtr& /*parameter*/) {}

void UIWindowBase::Show(ParamMapPtr parameter, std::function<void()> beforeShowAction,
                        std::function<void()> afterShowAction) {
  // Init is virtual, so this runs the subclass's version. An override has to call the base one,
  // which sets the flag and fills the handles used below.
  if (!_isInit) Init();
  beforeShow(parameter);
  if (beforeShowAction) beforeShowAction();
  gameObject()->SetActive(true);
  _canvasGroup->SetInteractable(true);

  // The end may come frames later: it holds a handle, not this.
  engine::Ref<UIWindowBase> self(this);
  auto end = [self, parameter, after = std::move(afterShowAction)] {
    UIWindowBase* window = self.Get();
    // If the window was destroyed during the animation, neither the hook nor the caller's action
    // runs.
    if (window == nullptr) return;
    window->afterShow(parameter);
    if (after) after();
  };
  if (IWindownAnim* anim = _anim.Get()) {
    anim->DoShowAnim(_canvasGroup.Get(), std::move(end));
  } else {
    end();
  }
}

void UIWindowBase::Dismiss(ParamMapPtr parameter, std::function<void()> beforeDismissAction,
                           std::function<void()> afterDismissAction) {
  // Unlike Show, this does not call Init, so the canvas group must already have been bound.
  beforeDismiss(parameter);
  if (beforeDismissAction) beforeDismissAction();
  // Stays off while the window animates out; the next Show turns it on again.
  _canvasGroup->SetInteractable(false);

  engine::Ref<UIWindowBase> self(this);
  auto end = [self, parameter, after = std::move(afterDismissAction)] {
    UIWindowBase* window = self.Get();
    if (window == nullptr) return;
    // The object goes off first, so afterDismiss and the caller's action find the window already
    // inactive.
    window->gameObject()->SetActive(false);
    window->afterDismiss(parameter);
    if (after) after();
  };
  if (IWindownAnim* anim = _anim.Get()) {
    anim->DoDismissAnim(_canvasGroup.Get(), std::move(end));
  } else {
    end();
  }
}
