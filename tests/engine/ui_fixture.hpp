/*
 * Builds canvases with placed elements and feeds touches to them for the UI tests. A test makes a
 * canvas, hangs elements under its transform and then taps or queues touches; the helpers are
 * static and keep no record of what they create.
 */
#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {

// A portrait screen and helpers to build small UI trees and touch them.
class UITest : public EngineTest {
 public:
  // Tests fill this by position in braces, so the field order matters. An empty {} gives a 100 by
  // 100 box centred in the parent.
  struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
  };

 protected:

  static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }

  static Canvas* MakeScaledCanvas(const std::string& name, float match) {
    Canvas* canvas = MakeCanvas(name);
    canvas->gameObject()->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(match);
    return canvas;
  }

  static GameObject* MakeElement(const std::string& name, Transform* parent, const Placement& p) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = go->rectTransform();
    rt->SetAnchorMin(p.anchorMin);
    rt->SetAnchorMax(p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.position);
    // This size is added to the span between the anchors: it is the full size when they meet in
    // one point, while -40 on stretched anchors means the parent's size less 40.
    rt->SetSizeDelta(p.size);
    return go;
  }

  // Covers the whole parent.
  static GameObject* MakeStretched(const std::string& name, Transform* parent) {
    return MakeElement(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  }

  static void Tap(Vector2 at) {
    Input::QueueTouch(TouchPhase::Began, at);
    Input::QueueTouch(TouchPhase::Ended, at);
    RunFrames(2);
  }
};

} // namespace engine::testing
