/*
 * Registers windows by object name, keeps the one now shown in _current and files earlier ones in
 * _history. Awake claims the process-wide slot, builds the history and fills elementDic; Start
 * then opens the default window. ShowWindow and GoBack follow one pattern: dismiss the old window,
 * set _current, then call Show, so an action that runs during Show already finds the new window
 * current. The showWindow and dissmissWindow overloads call the window directly and touch none of
 * that state.
 */
#include "framework/windows/window_manger.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/util/log.hpp"

namespace {

engine::Ref<WindowManger>& InstanceRef() { return engine::ProcessStatic<WindowManger, engine::Ref<WindowManger>>(); }

} // namespace

WindowManger* WindowManger::Instance() { return InstanceRef().Get(); }

void WindowManger::Awake() {
  // A second manager destroys its own object and returns before it writes the slot, so the first
  // one's registry and history stay in use.
  if (InstanceRef().IsAlive()) {
    Destroy(gameObject());
    return;
  }
  InstanceRef() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());

  elementDic.clear();
  _history = std::make_unique<DropOutStack<WindowDesc>>(historyDepth);
  if (!elementList.empty()) {
    for (const engine::Ref<UIWindowBase>& entry : elementList) {
      if (UIWindowBase* window = entry.Get()) Register(window, false);
    }
  } else {
    for (engine::Transform* child : transform()->children()) {
      if (UIWindowBase* window = child->GetComponent<UIWindowBase>()) Register(window, true);
    }
  }
  _current = {};
}

// Init runs before the window may be switched off and before the name check, so a window with a
// duplicate name is already initialized when the throw comes.
void WindowManger::Register(UIWindowBase* window, bool switchOff) {
  window->Init();
  if (switchOff) window->gameObject()->SetActive(false);
  const std::string& name = window->gameObject()->name();
  if (!elementDic.emplace(name, window).second) {
    throw std::invalid_argument("window name registered twice: " + name);
  }
}

void WindowManger::Start() {
  if (defaultWindow.empty()) return;
  if (elementDic.count(defaultWindow) != 0) {
    ShowWindow(defaultWindow);
  } else {
    engine::Log::Error("invalid default window :" + defaultWindow);
  }
}

bool WindowManger::ShowWindow(const std::string& name, ParamMapPtr parameter, std::function<void()> beforeShow,
                              std::function<void()> afterShow) {
  auto it = elementDic.find(name);
  if (it == elementDic.end()) throw std::out_of_range("window not registered: " + name);
  UIWindowBase* window = it->second.Get();
  if (window == nullptr) {
    engine::Log::Error("window :" + name + " not exists ");
    return false;
  }

  // A current window that was destroyed since is dropped, neither filed nor dismissed.
  if (UIWindowBase* current = _current.window.Get()) {
    if (current->gameObject()->name() == name) {
      engine::Log::Warning("Showed Window " + name + " Twice!!!");
    } else if (_history) {
      // Files a copy with the map and actions of that show. With "main" current,
      // ShowWindow("game") files "main"; a later GoBack opens "main" again.
      _history->Push(_current);
    }
    current->Dismiss(nullptr, {}, {});
  }

  // The map and both actions are copied here and moved only in the next call; in the other order
  // _current would keep emptied actions, and GoBack would have nothing to replay.
  _current = WindowDesc{window, parameter, beforeShow, afterShow};
  window->Show(std::move(parameter), std::move(beforeShow), std::move(afterShow));
  return true;
}

bool WindowManger::TryGetCurrent(UIWindowBase*& window) const {
  window = _current.window.Get();
  return window != nullptr;
}

bool WindowManger::TryGetPrevious(UIWindowBase*& window) const {
  window = nullptr;
  if (!_history || _history->Count() == 0) return false;
  window = _history->Peek().window.Get();
  return window != nullptr;
}

bool WindowManger::GoBack() {
  // The entry is taken out before its window is checked, so a failed call uses it up while the
  // current window stays as it is.
  WindowDesc previous = _history ? _history->Pop() : WindowDesc{};
  UIWindowBase* window = previous.window.Get();
  // An entry whose window was destroyed since counts as nothing to go back to.
  if (window == nullptr) {
    engine::Log::Error("history stack pop null, can't go back");
    return false;
  }
  if (UIWindowBase* current = _current.window.Get()) current->Dismiss(nullptr, {}, {});
  _current = previous;
  window->Show(previous.parameter, previous.beforeShow, previous.afterShow);
  return true;
}

void WindowManger::pushToHistory(WindowDesc desc) {
  if (_history) _history->Push(std::move(desc));
}

void WindowManger::clearHistory() {
  if (_history) _history->Clear();
}

void WindowManger::showWindow(UIWindowBase* window, const std::string& previous_window, ParamMapPtr parameter,
                              std::function<void()> beforeShow, std::function<void()> afterShow) {
  // A null map is replaced first, because the next line writes through the pointer.
  if (!parameter) parameter = MakeParams();
  parameter->Add("previous_window", previous_window);
  window->Show(std::move(parameter), std::move(beforeShow), std::move(afterShow));
}

void WindowManger::dissmissWindow(UIWindowBase* window, const std::string& next_window) {
  ParamMapPtr parameter = MakeParams();
  parameter->Add("next_window", next_window);
  window->Dismiss(std::move(parameter), {}, {});
}

void WindowManger::showWindow(UIWindowBase* window, ParamMapPtr parameter, std::function<void()> beforeShow,
                              std::function<void()> afterShow) {
  window->Show(std::move(parameter), std::move(beforeShow), std::move(afterShow));
}

void WindowManger::dissmissWindow(UIWindowBase* window, ParamMapPtr parameter, std::function<void()> beforeDismiss,
                                  std::function<void()> afterDismiss) {
  window->Dismiss(std::move(parameter), std::move(beforeDismiss), std::move(afterDismiss));
}
