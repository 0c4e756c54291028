#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "framework/popups/i_popup_anim.hpp"

// The scale bump of the popup base as a component of its own: in 1 -> 1.08 -> 1 while fading
// from 0 to 1 (0.2 s), out 1 -> 1.08 -> 0.8 while fading to 0.4 (0.244 s).
class PopupAnimSimpleScale final : public engine::Component, public IPopupAnim {
 public:
  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;

  // The same animations for a popup that has no IPopupAnim. Both first stop what runs on the
  // panel and the group, without completing it.
  static void ScaleIn(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap, std::function<void()> afterShow);
  // The panel's scale goes back to 1 after the action, so the next pop-in starts from 1.
  static void ScaleOut(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                       std::function<void()> afterDismiss);
};
