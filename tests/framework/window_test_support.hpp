#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/i_windown_anim.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"

namespace framework_test {

// One line per hook, action and activation, shared by the windows of a test.
using EventLog = std::vector<std::string>;

// "none" for no map, else the map's "id" text (or "map" without one).
inline std::string MapText(const ParamMapPtr& parameter) {
  if (!parameter) return "none";
  const std::string* id = parameter->Get<std::string>("id");
  return id ? *id : "map";
}

inline ParamMapPtr MapWithId(const std::string& id) {
  ParamMapPtr parameter = MakeParams();
  parameter->Add("id", id);
  return parameter;
}

// Writes its hooks and its object's switching on and off to the log.
class RecordingWindow final : public UIWindowBase {
 public:
  EventLog* log = nullptr;
  int initCalls = 0;
  std::vector<ParamMapPtr> mapsSeen;  // by every hook, in call order (kept alive for the test)

  void Init() override {
    UIWindowBase::Init();
    ++initCalls;
  }
  void beforeShow(const ParamMapPtr& parameter) override { Write("beforeShow", parameter); }
  void afterShow(const ParamMapPtr& parameter) override { Write("afterShow", parameter); }
  void beforeDismiss(const ParamMapPtr& parameter) override { Write("beforeDismiss", parameter); }
  void afterDismiss(const ParamMapPtr& parameter) override { Write("afterDismiss", parameter); }

 protected:
  void OnEnable() override { Line("on"); }
  void OnDisable() override { Line("off"); }

 private:
  void Write(const std::string& hook, const ParamMapPtr& parameter) {
    mapsSeen.push_back(parameter);
    Line(hook + " " + MapText(parameter));
  }
  void Line(const std::string& text) {
    if (log != nullptr) log->push_back(name() + " " + text);
  }
};

// An animation the test ends by hand; it logs when it starts and whether the group was
// interactable then.
class ManualWindowAnim final : public engine::Component, public IWindownAnim {
 public:
  EventLog* log = nullptr;
  std::function<void()> pendingShow;
  std::function<void()> pendingDismiss;

  void DoShowAnim(engine::CanvasGroup* group, std::function<void()> afterShow) override {
    Line("show anim", group);
    pendingShow = std::move(afterShow);
  }
  void DoDismissAnim(engine::CanvasGroup* group, std::function<void()> afterDismiss) override {
    Line("dismiss anim", group);
    pendingDismiss = std::move(afterDismiss);
  }
  void EndShow() { std::exchange(pendingShow, nullptr)(); }
  void EndDismiss() { std::exchange(pendingDismiss, nullptr)(); }

 private:
  void Line(const std::string& text, const engine::CanvasGroup* group) {
    if (log != nullptr) log->push_back(name() + " " + text + (group->interactable() ? " interactable" : " locked"));
  }
};

// A window object with a canvas group, made under parent before the manager wakes.
template <class Anim = void>
RecordingWindow* AddWindow(const std::string& name, engine::Transform* parent, EventLog* log) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  object->AddComponent<engine::CanvasGroup>();
  if constexpr (!std::is_void_v<Anim>) {
    Anim* anim = object->AddComponent<Anim>();
    if constexpr (std::is_same_v<Anim, ManualWindowAnim>) anim->log = log;
  }
  auto* window = object->AddComponent<RecordingWindow>();
  window->log = log;
  return window;
}

// A manager whose object is off until configure has filled its fields; then it wakes.
inline WindowManger* MakeManager(const std::function<void(engine::GameObject*)>& addWindows,
                                 const std::function<void(WindowManger*)>& configure = {}) {
  engine::GameObject* object = engine::GameObject::Create("window manager");
  object->SetActive(false);
  addWindows(object);
  auto* manager = object->AddComponent<WindowManger>();
  if (configure) configure(manager);
  object->SetActive(true);
  return manager;
}

} // namespace framework_test
