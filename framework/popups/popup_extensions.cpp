/*
 * Translates pushes and pops of a popup stack into ShowPop and DismissPop calls on the manager
 * passed in. The stack belongs to the process and not to a manager, so a call with another manager
 * works on the same entries. Popups shown straight through PopupManager get no entry and are
 * neither covered nor restored here.
 */
#include "framework/popups/popup_extensions.hpp"

#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"

namespace {

bool HasManager(const PopupManager* manager, const char* operation) {
  if (manager != nullptr) return true;
  engine::Log::Error(std::string("PopupExtensions::") + operation + " without a popup manager");
  return false;
}

} // namespace

std::vector<PopupExtensions::PopupInfo>& PopupExtensions::popupCache() {
  return engine::ProcessStatic<PopupExtensions, std::vector<PopupInfo>>();
}

void PopupExtensions::ShowPopWithCache(PopupManager* manager, const std::string& name, ParamMapPtr parameter,
                                       std::function<void()> beforeShow, std::function<void()> afterShow) {
  if (!HasManager(manager, "ShowPopWithCache")) return;
  if (!popupCache().empty()) {
    // A copy: the covered popup's hooks may change the stack.
    const std::string top = popupCache().back().name;
    manager->DismissPop(top);
  }
  // The arguments are copied into this call because the entry pushed below keeps them for showing
  // the popup again.
  manager->ShowPop(name, parameter, beforeShow, afterShow);
  popupCache().push_back(PopupInfo{name, std::move(parameter), std::move(beforeShow), std::move(afterShow)});
}

void PopupExtensions::DismissPopWithCache(PopupManager* manager, const std::string& name, ParamMapPtr parameter,
                                          std::function<void()> beforeDismiss, std::function<void()> afterDismiss) {
  if (!HasManager(manager, "DismissPopWithCache")) return;
  std::vector<PopupInfo>& cache = popupCache();
  if (cache.empty()) return;
  if (cache.back().name != name) {
    engine::Log::Warning("pop " + name + " is not on top of the pop cache (top: " + cache.back().name +
                         "), nothing to dismiss");
    return;
  }
  // Popped before the dismiss, so hooks that run inside it already see the stack without this
  // entry. From [A, B], dismissing B leaves [A], and A is shown again below.
  cache.pop_back();
  manager->DismissPop(name, std::move(parameter), std::move(beforeDismiss), std::move(afterDismiss));
  // Asked anew, since the dismiss hooks may have emptied the stack. The popup below appears
  // without waiting for the other one's dismiss animation to end.
  if (!popupCache().empty()) {
    // A copy: the stored actions may open or close popups through the cache.
    const PopupInfo below = popupCache().back();
    manager->ShowPop(below.name, below.parameter, below.beforeShow, below.afterShow);
  }
}

void PopupExtensions::DismissAllPopClearCache(PopupManager* manager) {
  if (!HasManager(manager, "DismissAllPopClearCache")) return;
  // Cleared first, so a dismiss hook that looks at the stack finds no popup to bring back.
  popupCache().clear();
  manager->DisMissAllPop();
}

void PopupExtensions::ClearPopCache(PopupManager* manager) {
  (void)manager;
  popupCache().clear();
}

std::string PopupExtensions::PopCacheHistoryName(PopupManager* manager) {
  (void)manager;
  return popupCache().empty() ? std::string() : popupCache().back().name;
}

std::vector<std::string> PopupExtensions::PopCacheNames() {
  std::vector<std::string> names;
  for (const PopupInfo& info : popupCache()) names.push_back(info.name);
  return names;
}
