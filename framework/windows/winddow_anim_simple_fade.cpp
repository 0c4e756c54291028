/*
 * Runs both fades as alpha tweens on the canvas group passed in and reports the end through the
 * tween's completion callback.
 */
#include "framework/windows/winddow_anim_simple_fade.hpp"

#include <utility>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"

void WinddowAnimSimpleFade::DoShowAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterShow) {
  engine::tween::Kill(canvasGroup, false);
  canvasGroup->SetAlpha(0.0f);
  engine::tween::DOFade(canvasGroup, 1.0f, kDuration)->OnComplete([after = std::move(afterShow)] {
    if (after) after();
  });
}

void WinddowAnimSimpleFade::DoDismissAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterDismiss) {
  engine::tween::Kill(canvasGroup, false);
  // afterDismiss may destroy the group, so the callback holds a Ref and looks the group up again
  // before it writes the alpha.
  engine::Ref<engine::CanvasGroup> group(canvasGroup);
  engine::tween::DOFade(canvasGroup, kDismissAlpha, kDuration)->OnComplete([group, after = std::move(afterDismiss)] {
    if (after) after();
    if (engine::CanvasGroup* live = group.Get()) live->SetAlpha(0.0f);
  });
}
