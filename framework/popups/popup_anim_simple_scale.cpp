/*
 * Pops a panel in and out with a scale bump while its group fades; the IPopupAnim overrides only
 * forward to the two static functions, which UIPopBase also calls directly for a popup without an
 * animation. In each, the scale sequence decides when the action runs, and the fade merely goes
 * along beside it.
 */
#include "framework/popups/popup_anim_simple_scale.hpp"

#include <utility>

#include "engine/core/transform.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"

namespace {

// The times belong together: in, 0.8/9 + 1/9 = 0.2 s of scaling matches the 0.2 s fade; out, 1/9 +
// 2/15 = 0.244 s just covers the 0.24 s fade. A longer fade would still be running when the action
// is called.
constexpr float kBumpScale = 1.08f;
constexpr float kInBumpSeconds = 0.8f / 9.0f;
constexpr float kInSettleSeconds = 1.0f / 9.0f;
constexpr float kInFadeSeconds = 0.2f;
constexpr float kOutBumpSeconds = 1.0f / 9.0f;
constexpr float kOutShrinkSeconds = 2.0f / 15.0f;
constexpr float kOutScale = 0.8f;
constexpr float kOutAlpha = 0.4f;
constexpr float kOutFadeSeconds = 0.24f;

// Without a panel or a group there is nothing to animate; the popup still must not hang.
bool Missing(const engine::CanvasGroup* group, const engine::RectTransform* wrap, const std::function<void()>& action) {
  if (group != nullptr && wrap != nullptr) return false;
  engine::Log::Error("popup animation without a canvas group or wrap; it ends at once");
  if (action) action();
  return true;
}

} // namespace

void PopupAnimSimpleScale::DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                                      std::function<void()> afterShow) {
  ScaleIn(canvasGroup, wrap, std::move(afterShow));
}

void PopupAnimSimpleScale::DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                                         std::function<void()> afterDismiss) {
  ScaleOut(canvasGroup, wrap, std::move(afterDismiss));
}

void PopupAnimSimpleScale::ScaleIn(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                                   std::function<void()> afterShow) {
  if (Missing(canvasGroup, wrap, afterShow)) return;
  namespace tw = engine::tween;
  // Both kills come before the new tweens are made, as they go by target and would stop those too.
  tw::Kill(wrap);
  tw::Kill(canvasGroup);
  canvasGroup->SetAlpha(0.0f);
  tw::DOFade(canvasGroup, 1.0f, kInFadeSeconds);
  // The scale is not set beforehand, so the pop-in starts from whatever scale the panel has.
  tw::CreateSequence()
      ->Append(tw::DOScale(wrap, kBumpScale, kInBumpSeconds)->SetEase(engine::Ease::OutSine))
      ->Append(tw::DOScale(wrap, 1.0f, kInSettleSeconds)->SetEase(engine::Ease::InSine))
      ->SetTarget(wrap)
      ->OnComplete([afterShow = std::move(afterShow)] {
        if (afterShow) afterShow();
      });
}

void PopupAnimSimpleScale::ScaleOut(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                                    std::function<void()> afterDismiss) {
  if (Missing(canvasGroup, wrap, afterDismiss)) return;
  namespace tw = engine::tween;
  engine::Ref<engine::RectTransform> panel(wrap);
  tw::Kill(wrap);
  tw::CreateSequence()
      ->Append(tw::DOScale(wrap, kBumpScale, kOutBumpSeconds)->SetEase(engine::Ease::OutSine))
      ->Append(tw::DOScale(wrap, kOutScale, kOutShrinkSeconds))
      ->SetTarget(wrap)
      ->OnComplete([panel, afterDismiss = std::move(afterDismiss)] {
        // The action goes first because UIPopBase switches the object off in it, which hides the
        // jump from 0.8 to 1. It may also destroy the panel, so the handle is resolved only
        // afterwards.
        if (afterDismiss) afterDismiss();
        if (engine::RectTransform* p = panel.Get()) p->SetLocalScale(engine::Vector3::one());
      });
  tw::Kill(canvasGroup);
  // Starts from the current alpha: a dismiss in the middle of a pop-in fades on from there without
  // a flash to 1.
  tw::DOFade(canvasGroup, kOutAlpha, kOutFadeSeconds);
}
