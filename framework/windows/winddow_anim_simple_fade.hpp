#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "framework/windows/i_windown_anim.hpp"

namespace engine {
class CanvasGroup;
} // namespace engine

// Fades the window's canvas group in from 0 and out to 0.4 in 0.2 s. Each animation first
// stops the group's running tweens without completing them, so a show that starts during a
// dismiss of the same window cancels that dismiss's end.
class WinddowAnimSimpleFade final : public engine::Component, public IWindownAnim {
 public:
  static constexpr float kDuration = 0.2f;
  static constexpr float kDismissAlpha = 0.4f;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterShow) override;
  // At the end: first afterDismiss, then alpha 0.
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterDismiss) override;
};
