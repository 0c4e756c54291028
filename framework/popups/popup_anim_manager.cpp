/*
 * Puts a popup into its start pose at once and leaves the rest to tweens, whose completion sets
 * the end state and then runs the caller's action; NoShowAnim alone needs no tween. Every function
 * first asks Missing, which runs the action itself when there is nothing to animate. The
 * completions hold engine::Ref handles and not raw pointers, since the group or panel may be
 * destroyed while a tween runs.
 */
#include "framework/popups/popup_anim_manager.hpp"

#include <utility>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/ui/ui_sound.hpp"

namespace {

using engine::Vector3;
namespace tw = engine::tween;

// Without a panel or a group there is nothing to animate; the popup still must not hang.
bool Missing(const engine::CanvasGroup* group, const engine::RectTransform* wrap, const std::function<void()>& action) {
  if (group != nullptr && wrap != nullptr) return false;
  engine::Log::Error("popup animation without a canvas group or wrap; it ends at once");
  // The callers return as soon as this gives true, so the action runs here and is not also moved
  // into a tween.
  if (action) action();
  return true;
}

Vector3 Uniform(float scale) { return {scale, scale, scale}; }

} // namespace

void PopupAnimManager::BaseShowAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                                    std::function<void()> afterShow) {
  if (Missing(group, wrap, afterShow)) return;
  engine::Ref<engine::CanvasGroup> groupRef(group);
  // Pressed mid pop-in, a popup could be gone before its afterShow runs (and that still runs).
  group->SetInteractable(false);
  // The fade is through after 0.15 s, while the scale goes 0.5 -> 1.05 in 0.1 s and on to 1 in
  // another 0.15 s. The popup is thus fully opaque 0.1 s before it takes input.
  group->SetAlpha(0.2f);
  wrap->SetLocalScale(Uniform(0.5f));
  tw::DOFade(group, 1.0f, 0.15f);
  tw::CreateSequence()
      ->Append(tw::DOScale(wrap, 1.05f, 0.1f))
      ->AppendCallback([] { UISound::Play("pop_appear"); })
      ->Append(tw::DOScale(wrap, 1.0f, 0.15f))
      ->SetTarget(wrap)
      ->OnComplete([groupRef, afterShow = std::move(afterShow)] {
        if (engine::CanvasGroup* g = groupRef.Get()) g->SetInteractable(true);
        if (afterShow) afterShow();
      });
}

void PopupAnimManager::NoShowAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                                  std::function<void()> afterShow) {
  if (Missing(group, wrap, afterShow)) return;
  group->SetAlpha(1.0f);
  group->SetInteractable(true);
  wrap->SetLocalScale(Uniform(1.0f));
  // Comes last, so that an action which dismisses the popup again is not overwritten by the end
  // state set above.
  if (afterShow) afterShow();
}

void PopupAnimManager::BannerShowAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                                      std::function<void()> afterShow) {
  if (Missing(group, wrap, afterShow)) return;
  engine::Ref<engine::CanvasGroup> groupRef(group);
  group->SetInteractable(false);
  group->SetAlpha(0.0f);
  tw::DOFade(group, 1.0f, 0.2f);
  // A dismiss from this class leaves the wrap at scale 0; without this line the slide would move a
  // panel nobody can see.
  wrap->SetLocalScale(Uniform(1.0f));
  // A panel 400 units high starts at y = 200 and slides down to its rest position, 0.
  wrap->SetAnchoredPosition({0.0f, wrap->rect().height / 2.0f});
  tw::DOAnchorPosY(wrap, 0.0f, 0.3f)->OnComplete([groupRef, afterShow = std::move(afterShow)] {
    if (engine::CanvasGroup* g = groupRef.Get()) g->SetInteractable(true);
    if (afterShow) afterShow();
  });
}

void PopupAnimManager::NoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                                     std::function<void()> afterDismiss) {
  if (Missing(group, wrap, afterDismiss)) return;
  engine::Ref<engine::RectTransform> panel(wrap);
  group->SetInteractable(false);
  tw::DOFade(group, 0.0f, 0.06f)->OnComplete([panel, afterDismiss = std::move(afterDismiss)] {
    // The panel keeps its size during the fade and drops to 0 in one step, before the action, so
    // an action that shows the popup again is not undone.
    if (engine::RectTransform* p = panel.Get()) p->SetLocalScale(Uniform(0.0f));
    if (afterDismiss) afterDismiss();
  });
}

void PopupAnimManager::BannerDismissAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                                         std::function<void()> afterDismiss) {
  if (Missing(group, wrap, afterDismiss)) return;
  engine::Ref<engine::CanvasGroup> groupRef(group);
  engine::Ref<engine::RectTransform> panel(wrap);
  group->SetInteractable(false);
  wrap->SetAnchoredPosition({0.0f, 0.0f});
  // Waits 0.2 s and then runs for 0.1 s, so it is due at 0.3 s together with the slide. It stops
  // at alpha 0.2; the slide's completion takes the group to 0 and needs this handle to stop the
  // fade first.
  engine::TweenHandle fade = tw::DOFade(group, 0.2f, 0.1f)->SetDelay(0.2f);
  tw::DOAnchorPosY(wrap, wrap->rect().height / 2.0f, 0.3f)
      ->OnComplete([groupRef, panel, fade, afterDismiss = std::move(afterDismiss)] {
        // The fade ends in the same frame; whichever steps last, the popup ends hidden.
        fade.Kill();
        if (engine::CanvasGroup* g = groupRef.Get()) g->SetAlpha(0.0f);
        if (engine::RectTransform* p = panel.Get()) p->SetLocalScale(Uniform(0.0f));
        if (afterDismiss) afterDismiss();
      });
}
