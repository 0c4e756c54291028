#include "framework/popups/ui_pop_base.hpp"

#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_anim_simple_scale.hpp"

void UIPopBase::Init() {
  popupAnim = GetComponent<IPopupAnim>();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  engine::Transform* own = transform();
  wrap = own->childCount() > 0 ? dynamic_cast<engine::RectTransform*>(own->GetChild(0)) : nullptr;
  if (canvasGroup.empty()) engine::Log::Error("popup " + name() + " has no canvas group");
  if (wrap.empty()) engine::Log::Error("popup " + name() + " has no rect-transform first child to animate");
}

void UIPopBase::beforeShow(const ParamMapPtr& parameter) { (void)parameter; }
void UIPopBase::afterShow(const ParamMapPtr& parameter) { (void)parameter; }
void UIPopBase::beforeDismiss(const ParamMapPtr& parameter) { (void)parameter; }
void UIPopBase::afterDismiss(const ParamMapPtr& parameter) { (void)parameter; }

void UIPopBase::Show(ParamMapPtr parameter, std::function<void()> beforeShowAction,
                     std::function<void()> afterShowAction) {
  if (dismissPending()) {
    // The running dismiss animation must not touch the panel or group once the show starts.
    if (engine::RectTransform* panel = wrap.Get()) engine::tween::Kill(panel);
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::tween::Kill(group);
    RunPendingDismissEnd();
  }
  // Touches reach a popup from its show on, and pass it as soon as its dismiss begins: what
  // lies below must not lose a touch to a popup fading out.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
  beforeShow(parameter);
  if (beforeShowAction) beforeShowAction();
  gameObject()->SetActive(true);

  engine::Ref<UIPopBase> self(this);
  std::function<void()> end = [self, parameter, afterShowAction] {
    UIPopBase* popup = self.Get();
    if (popup == nullptr) return;
    popup->afterShow(parameter);
    if (afterShowAction) afterShowAction();
  };
  if (IPopupAnim* anim = popupAnim.Get()) {
    anim->DoShowAnim(canvasGroup.Get(), wrap.Get(), std::move(end));
  } else {
    PopupAnimSimpleScale::ScaleIn(canvasGroup.Get(), wrap.Get(), std::move(end));
  }
}

void UIPopBase::Dismiss(ParamMapPtr parameter, std::function<void()> beforeDismissAction,
                        std::function<void()> afterDismissAction) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
  beforeDismiss(parameter);
  if (beforeDismissAction) beforeDismissAction();

  engine::Ref<UIPopBase> self(this);
  const bool byDefault = popupAnim.Get() == nullptr;
  // A second dismiss before the first ended takes its place; the first one's end is dropped,
  // as the default pop-out drops the animation it stops.
  const std::uint64_t serial = ++dismissSerial_;
  pendingDismissEnd_ = [self, parameter, afterDismissAction, byDefault] {
    UIPopBase* popup = self.Get();
    if (popup == nullptr) return;
    popup->gameObject()->SetActive(false);
    popup->afterDismiss(parameter);
    if (afterDismissAction) afterDismissAction();
    // Also when a re-show cut the pop-out short, the next pop-in starts from 1.
    if (byDefault) {
      if (engine::RectTransform* panel = popup->wrap.Get()) panel->SetLocalScale(engine::Vector3::one());
    }
  };
  std::function<void()> end = [self, serial] {
    UIPopBase* popup = self.Get();
    if (popup != nullptr && popup->dismissSerial_ == serial) popup->RunPendingDismissEnd();
  };
  if (IPopupAnim* anim = popupAnim.Get()) {
    anim->DoDismissAnim(canvasGroup.Get(), wrap.Get(), std::move(end));
  } else {
    PopupAnimSimpleScale::ScaleOut(canvasGroup.Get(), wrap.Get(), std::move(end));
  }
}

void UIPopBase::RunPendingDismissEnd() {
  std::function<void()> pending = std::move(pendingDismissEnd_);
  pendingDismissEnd_ = nullptr;
  if (pending) pending();
}
