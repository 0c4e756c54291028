#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"
#include "tests/support/engine_test.hpp"

namespace popup_test {

using Trace = std::shared_ptr<std::vector<std::string>>;

// A popup that writes every hook, its activation and (with manual animation) its animation
// calls into one shared trace. Hooks note "map" or "none" and can run extra code.
class RecordingPop : public UIPopBase {
 public:
  Trace trace;
  int initCalls = 0;
  std::function<void(const std::string& hook, const ParamMapPtr& parameter)> onHook;
  std::vector<ParamMap*> seenMaps;

  void Init() override {
    UIPopBase::Init();
    ++initCalls;
  }
  void beforeShow(const ParamMapPtr& parameter) override { Hook("beforeShow", parameter); }
  void afterShow(const ParamMapPtr& parameter) override { Hook("afterShow", parameter); }
  void beforeDismiss(const ParamMapPtr& parameter) override { Hook("beforeDismiss", parameter); }
  void afterDismiss(const ParamMapPtr& parameter) override { Hook("afterDismiss", parameter); }

  void Write(const std::string& what) {
    if (trace) trace->push_back(name() + " " + what);
  }

 protected:
  void OnEnable() override { Write("on"); }
  void OnDisable() override { Write("off"); }

 private:
  void Hook(const std::string& hook, const ParamMapPtr& parameter) {
    seenMaps.push_back(parameter.get());
    Write(hook + (parameter ? " map" : " none"));
    if (onHook) onHook(hook, parameter);
  }
};

// A popup whose animation ends only when the test says so.
class ManualAnimPop final : public RecordingPop, public IPopupAnim {
 public:
  std::function<void()> pendingShowEnd;
  std::function<void()> pendingDismissEnd;

  void DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow) override {
    Write(group == canvasGroup.Get() && panel == wrap.Get() ? "show anim" : "show anim on wrong objects");
    pendingShowEnd = std::move(afterShow);
  }
  void DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                     std::function<void()> afterDismiss) override {
    Write(group == canvasGroup.Get() && panel == wrap.Get() ? "dismiss anim" : "dismiss anim on wrong objects");
    pendingDismissEnd = std::move(afterDismiss);
  }
};

// A popup that forwards to two of the shared animations, as popup classes do.
class ForwardingPop final : public RecordingPop, public IPopupAnim {
 public:
  using Anim = void (*)(engine::CanvasGroup*, engine::RectTransform*, std::function<void()>);
  Anim show = nullptr;
  Anim dismiss = nullptr;

  void DoShowAnim(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow) override {
    show(group, panel, std::move(afterShow));
  }
  void DoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* panel,
                     std::function<void()> afterDismiss) override {
    dismiss(group, panel, std::move(afterDismiss));
  }
};

// The least popup scene: a root with the manager and popups under it, each with a canvas group
// and a "wrap" first child.
class PopupTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace = std::make_shared<std::vector<std::string>>();
    root = engine::GameObject::CreateUI("popup root");
  }

  template <class Pop = RecordingPop>
  Pop* AddPop(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent != nullptr ? parent : root->transform());
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject::CreateUI("wrap", object->transform())->rectTransform()->SetSizeDelta({600.0f, 400.0f});
    Pop* pop = object->AddComponent<Pop>();
    pop->trace = trace;
    return pop;
  }

  // Adds the manager as a scene builder does: set up first, awake when the build ends. It
  // registers what is below the root.
  PopupManager* Wake(bool dontHide = false, std::vector<engine::Ref<UIPopBase>> popupLst = {}) {
    PopupManager* manager = nullptr;
    {
      engine::BuildScope build;
      manager = root->AddComponent<PopupManager>();
      manager->dontHide = dontHide;
      manager->popupLst = std::move(popupLst);
    }
    trace->clear();
    return manager;
  }

  std::function<void()> Action(const std::string& what) {
    Trace t = trace;
    return [t, what] { t->push_back(what); };
  }

  static float ScaleOf(const UIPopBase* pop) { return pop->wrap->localScale().x; }
  static float AlphaOf(const UIPopBase* pop) { return pop->canvasGroup->alpha(); }

  Trace trace;
  engine::GameObject* root = nullptr;
};

} // namespace popup_test
