#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/popups/popup_manager.hpp"
#include "framework/ui/param_map.hpp"

// The popup cache: a process-wide stack of popups opened through it, of which only the top is
// shown. Opening covers the top (dismissing it, keeping its entry); closing the top shows the
// one below again with the map and actions it was first opened with. It keeps only names and
// those arguments, never the popups' states.
class PopupExtensions final {
 public:
  struct PopupInfo {
    std::string name;
    ParamMapPtr parameter;  // the opener's map object itself
    std::function<void()> beforeShow;
    std::function<void()> afterShow;
  };

  PopupExtensions() = delete;

  // Dismisses the top popup (its entry stays), shows this one and pushes it, also when the show
  // failed. An unregistered name throws from ShowPop and pushes nothing.
  static void ShowPopWithCache(PopupManager* manager, const std::string& name, ParamMapPtr parameter = nullptr,
                               std::function<void()> beforeShow = {}, std::function<void()> afterShow = {});
  // Closes the top popup when it has this name and shows the one below again. Another name
  // leaves the stack as it is, dismisses nothing and logs a warning; an empty stack does nothing.
  static void DismissPopWithCache(PopupManager* manager, const std::string& name, ParamMapPtr parameter = nullptr,
                                  std::function<void()> beforeDismiss = {}, std::function<void()> afterDismiss = {});
  // Empties the stack, then dismisses every shown popup.
  static void DismissAllPopClearCache(PopupManager* manager);
  // Empties the stack; what is on screen stays.
  static void ClearPopCache(PopupManager* manager);
  // The top entry's name, or "" when the stack is empty.
  static std::string PopCacheHistoryName(PopupManager* manager);

  // The entries' names, bottom first.
  static std::vector<std::string> PopCacheNames();

 private:
  static std::vector<PopupInfo>& popupCache();
};
