#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "framework/invoke/animation_action.hpp"
#include "framework/windows/i_windown_anim.hpp"

namespace engine {
class CanvasGroup;
} // namespace engine

// Plays the animator states "show" and "dismiss" and ends each on the animation event its clip
// sends at the end ("show_end", "dismiss_end"); other event strings are ignored. A later
// animation replaces the listener, so the end event of an earlier one no longer counts.
class WindowAnimAnimator final : public engine::Component, public IWindownAnim {
 public:
  static constexpr const char* kShowState = "show";
  static constexpr const char* kDismissState = "dismiss";
  static constexpr const char* kShowEnd = "show_end";
  static constexpr const char* kDismissEnd = "dismiss_end";

  // Both taken from the own object when it wakes.
  engine::Ref<engine::Animator> animator;
  engine::Ref<AnimationAction> animationAction;

  // The group is not used.
  void DoShowAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterDismiss) override;

 protected:
  void Awake() override;

 private:
  void Play(const char* state, const char* endEvent, std::function<void()> end);
};
