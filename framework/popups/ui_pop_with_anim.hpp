#pragma once

#include <functional>
#include <utility>

#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/ui_pop_base.hpp"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

// A popup that is its own animation and plays two shared ones, as most popups do: ShowAnim and
// DismissAnim are functions of the shape of PopupAnimManager's (group, panel, action at the end).
template <auto ShowAnim, auto DismissAnim>
class UIPopWithAnim : public UIPopBase, public IPopupAnim {
 public:
  void DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow) override {
    ShowAnim(group, panel, std::move(afterShow));
  }
  void DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                     std::function<void()> afterDismiss) override {
    DismissAnim(group, panel, std::move(afterDismiss));
  }
};
