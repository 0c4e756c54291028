#include "framework/windows/window_anim_animator.hpp"

#include <memory>
#include <string>
#include <utility>

void WindowAnimAnimator::Awake() {
  animator = GetComponent<engine::Animator>();
  animationAction = GetComponent<AnimationAction>();
}

void WindowAnimAnimator::DoShowAnim(engine::CanvasGroup* /*canvasGroup*/, std::function<void()> afterShow) {
  Play(kShowState, kShowEnd, std::move(afterShow));
}

void WindowAnimAnimator::DoDismissAnim(engine::CanvasGroup* /*canvasGroup*/, std::function<void()> afterDismiss) {
  Play(kDismissState, kDismissEnd, std::move(afterDismiss));
}

void WindowAnimAnimator::Play(const char* state, const char* endEvent, std::function<void()> end) {
  // A window that never was on has not woken yet (a dismiss before its first show).
  if (animator.empty()) animator = GetComponent<engine::Animator>();
  if (animationAction.empty()) animationAction = GetComponent<AnimationAction>();
  // The end action runs once even if a looping clip sends its end event again.
  auto pending = std::make_shared<std::function<void()>>(std::move(end));
  animationAction->OnAnimationEvent = [pending, endEvent = std::string(endEvent)](const std::string& evt) {
    if (evt != endEvent || !*pending) return;
    std::function<void()> action = std::move(*pending);
    *pending = nullptr;
    action();
  };
  animator->Play(state);
}
