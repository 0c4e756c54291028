#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/ui/param_map.hpp"

// Base of every popup component. Show and dismiss run in one order inside the call:
//   show:    beforeShow(map), before action, object on, animation ... afterShow(map), after action
//   dismiss: beforeDismiss(map), before action, animation ... object off, afterDismiss(map), after action
// Only the animation spreads over time. Without an IPopupAnim the panel pops with the scale bump
// of PopupAnimSimpleScale. The map is the caller's object (or nullptr), handed to every hook.
class UIPopBase : public engine::Component {
 public:
  // Found by Init: the animation on the own object (often this popup itself), the own canvas
  // group and the rect transform of the first child, the panel that scales and slides.
  engine::Ref<IPopupAnim> popupAnim;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> wrap;

  // Called once by PopupManager when it registers the popup. Popup classes call this first,
  // then bind their buttons.
  virtual void Init();
  virtual void beforeShow(const ParamMapPtr& parameter);
  virtual void afterShow(const ParamMapPtr& parameter);
  virtual void beforeDismiss(const ParamMapPtr& parameter);
  virtual void afterDismiss(const ParamMapPtr& parameter);
  // A show while a dismiss animation still runs first ends that dismiss at once (object off,
  // afterDismiss, its after action: once), so nothing is lost and the old end never runs later.
  virtual void Show(ParamMapPtr parameter, std::function<void()> beforeShowAction = {},
                    std::function<void()> afterShowAction = {});
  virtual void Dismiss(ParamMapPtr parameter, std::function<void()> beforeDismissAction = {},
                       std::function<void()> afterDismissAction = {});

  // A dismiss has started and its end has not run yet.
  bool dismissPending() const { return static_cast<bool>(pendingDismissEnd_); }

 private:
  // Runs the pending dismiss end, if any, exactly once.
  void RunPendingDismissEnd();

  std::function<void()> pendingDismissEnd_;
  // Which dismiss the pending end belongs to; an older animation's end finds a newer number.
  std::uint64_t dismissSerial_ = 0;
};
