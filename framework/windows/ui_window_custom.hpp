#pragma once

#include <functional>

#include "framework/ui/param_map.hpp"
#include "framework/windows/ui_window_base.hpp"

// A window base that also hands its object's switching on and off to derived classes.
class UIWindowCustom : public UIWindowBase {
 public:
  void Show(ParamMapPtr parameter, std::function<void()> beforeShowAction = {},
            std::function<void()> afterShowAction = {}) override;
  void Dismiss(ParamMapPtr parameter, std::function<void()> beforeDismissAction = {},
               std::function<void()> afterDismissAction = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
