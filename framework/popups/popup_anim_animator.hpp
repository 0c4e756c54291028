#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "framework/invoke/animation_action.hpp"
#include "framework/popups/i_popup_anim.hpp"

// Popup animation by animator states "show" and "dismiss"; each ends on the clip event "end",
// which reaches it through the AnimationAction on the same object. Group and wrap are unused.
class PopupAnimAnimator final : public engine::Component, public IPopupAnim {
 public:
  // Both taken from the own object when it wakes.
  engine::Ref<engine::Animator> animator;
  engine::Ref<AnimationAction> animationAction;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;

 protected:
  void Awake() override;

 private:
  // Replaces the listener with one that runs the action on the first "end", then plays state.
  void PlayUntilEnd(const char* state, std::function<void()> action);
};
