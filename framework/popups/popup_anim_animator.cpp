/*
 * Turns a show or a dismiss into an animator state plus a one-shot listener: both entry points
 * hand their callback to PlayUntilEnd, which hangs it on the AnimationAction and starts the clip.
 * How long the popup takes is therefore set by the clip and not by this code.
 */
#include "framework/popups/popup_anim_animator.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/util/log.hpp"

void PopupAnimAnimator::Awake() {
  animator = GetComponent<engine::Animator>();
  animationAction = GetComponent<AnimationAction>();
}

void PopupAnimAnimator::DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                                   std::function<void()> afterShow) {
  (void)canvasGroup;
  (void)wrap;
  PlayUntilEnd("show", std::move(afterShow));
}

void PopupAnimAnimator::DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                                      std::function<void()> afterDismiss) {
  (void)canvasGroup;
  (void)wrap;
  PlayUntilEnd("dismiss", std::move(afterDismiss));
}

void PopupAnimAnimator::PlayUntilEnd(const char* state, std::function<void()> action) {
  AnimationAction* events = animationAction.Get();
  engine::Animator* player = animator.Get();
  if (events == nullptr || player == nullptr) {
    engine::Log::Error("PopupAnimAnimator on " + name() + " has no animator or animation action; it ends at once");
    if (action) action();
    return;
  }
  // A clip may fire "end" again (a looping state); the action still runs only once.
  auto done = std::make_shared<bool>(false);
  // Set before Play, so an event fired while the state starts already finds it. The flag is shared
  // because a std::function may be copied, and the copies must agree on whether the action has
  // run.
  events->OnAnimationEvent = [done, action = std::move(action)](const std::string& evt) {
    if (evt != "end" || *done) return;
    *done = true;
    if (action) action();
  };
  player->Play(state);
}
