#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/i_windown_anim.hpp"

// Base of every full-screen window component. Show and dismiss run in one order inside the call:
//   show:    beforeShow(map), before action, object on, interactable, animation ... afterShow(map), after action
//   dismiss: beforeDismiss(map), before action, not interactable, animation ... object off, afterDismiss(map), after action
// Only the animation spreads over time; without an IWindownAnim the ends run at once. The map is
// the caller's object (or nullptr), handed unchanged to every hook.
class UIWindowBase : public engine::Component {
 public:
  // Takes the canvas group and the optional animation of the window's own object. Window
  // classes call this first, then bind their buttons; WindowManger calls it on registering.
  virtual void Init();
  virtual void beforeShow(const ParamMapPtr& parameter);
  virtual void afterShow(const ParamMapPtr& parameter);
  virtual void beforeDismiss(const ParamMapPtr& parameter);
  virtual void afterDismiss(const ParamMapPtr& parameter);
  virtual void Show(ParamMapPtr parameter, std::function<void()> beforeShowAction = {},
                    std::function<void()> afterShowAction = {});
  virtual void Dismiss(ParamMapPtr parameter, std::function<void()> beforeDismissAction = {},
                       std::function<void()> afterDismissAction = {});

  bool isInit() const { return _isInit; }
  engine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }
  IWindownAnim* anim() const { return _anim.Get(); }

 protected:
  bool _isInit = false;
  // Required on the window's own object.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<IWindownAnim> _anim;
};
