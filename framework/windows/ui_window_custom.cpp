/*
 * Passes Show and Dismiss on to UIWindowBase, moving the map and both actions along, and gives the
 * two enable hooks empty bodies, so a derived class overrides just the one it needs.
 */
#include "framework/windows/ui_window_custom.hpp"

#include <utility>

void UIWindowCustom::Show(ParamMapPtr parameter, std::function<void()> beforeShowAction,
                          std::function<void()> afterShowAction) {
  UIWindowBase::Show(std::move(parameter), std::move(beforeShowAction), std::move(afterShowAction));
}

void UIWindowCustom::Dismiss(ParamMapPtr parameter, std::function<void()> beforeDismissAction,
                             std::function<void()> afterDismissAction) {
  UIWindowBase::Dismiss(std::move(parameter), std::move(beforeDismissAction), std::move(afterDismissAction));
}

void UIWindowCustom::OnEnable() {}
void UIWindowCustom::OnDisable() {}
