#pragma once

#include <functional>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

// How a popup animates in and out. Popup classes usually implement it themselves and forward to
// PopupAnimManager; UIPopBase::Init finds it on the popup's own object. An implementation
// calls the action it is given exactly once, when its animation has ended.
class IPopupAnim {
 public:
  virtual ~IPopupAnim() = default;

  virtual void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                          std::function<void()> afterShow) = 0;
  virtual void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                             std::function<void()> afterDismiss) = 0;

 protected:
  IPopupAnim() = default;
  IPopupAnim(const IPopupAnim&) = default;
  IPopupAnim& operator=(const IPopupAnim&) = default;
};
