#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "framework/containers/drop_out_stack.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/ui_window_base.hpp"

// One show of a window, as the history keeps it: GoBack shows it again with the same map and
// actions.
struct WindowDesc {
  engine::Ref<UIWindowBase> window;
  ParamMapPtr parameter;
  std::function<void()> beforeShow;
  std::function<void()> afterShow;
};

// Registry of the full-screen windows by object name, kept across scene loads. Exactly one
// window is current; showing another dismisses it and files it in a bounded history.
class WindowManger final : public engine::Component {
 public:
  // Set where the scene is built, before the manager's object is first active. With a
  // non-empty elementList those windows are registered as they are; otherwise every child
  // carrying a UIWindowBase is, and is switched off.
  std::vector<engine::Ref<UIWindowBase>> elementList;
  // Shown before the first frame when not empty.
  std::string defaultWindow;
  int historyDepth = 20;

  // The first manager that woke, while it lives; nullptr otherwise.
  static WindowManger* Instance();

  // Dismisses the current window (filing it in the history unless it has this name) and shows
  // the named one with the map and actions. An unregistered name throws std::out_of_range;
  // a registered window that has been destroyed logs an error and answers false.
  bool ShowWindow(const std::string& name, ParamMapPtr parameter = nullptr, std::function<void()> beforeShow = {},
                  std::function<void()> afterShow = {});
  // False with nullptr before the first show (or when the current window is gone).
  bool TryGetCurrent(UIWindowBase*& window) const;
  // The window of the newest history entry.
  bool TryGetPrevious(UIWindowBase*& window) const;
  // Dismisses the current window and shows the newest history entry again; the dismissed
  // window is not filed.
  bool GoBack();
  void pushToHistory(WindowDesc desc);
  void clearHistory();

  // These leave the current window and the history alone. The first adds "previous_window"
  // to the map (a new one when parameter is nullptr); a map that holds it already throws.
  void showWindow(UIWindowBase* window, const std::string& previous_window, ParamMapPtr parameter,
                  std::function<void()> beforeShow = {}, std::function<void()> afterShow = {});
  // Dismisses with a new map holding only "next_window", and no actions.
  void dissmissWindow(UIWindowBase* window, const std::string& next_window);
  void showWindow(UIWindowBase* window, ParamMapPtr parameter, std::function<void()> beforeShow,
                  std::function<void()> afterShow);
  void dissmissWindow(UIWindowBase* window, ParamMapPtr parameter, std::function<void()> beforeDismiss,
                      std::function<void()> afterDismiss);

  // The registered windows by object name.
  const std::map<std::string, engine::Ref<UIWindowBase>>& registeredWindows() const { return elementDic; }
  int historyCount() const { return _history ? _history->Count() : 0; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Register(UIWindowBase* window, bool switchOff);

  std::map<std::string, engine::Ref<UIWindowBase>> elementDic;
  std::unique_ptr<DropOutStack<WindowDesc>> _history;
  // Empty window: none.
  WindowDesc _current;
};
