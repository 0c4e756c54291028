#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/hole_shade.hpp"
#include "engine/ui/image.hpp"
#include "game/screens/masks/prep_prop_guide_mask.hpp"
#include "game/screens/masks/swap_bubble_guide_mask.hpp"
#include "game/screens/masks/test_pop.hpp"
#include "game/screens/masks/ui_circle_mask_controller.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"
#include "game/screens/masks/ui_rect_mask_controller.hpp"
#include "game/screens/masks/unlock_win_streak_pop.hpp"
#include "game/screens/masks/win_streak_guide_mask.hpp"

namespace Test_Version::testing {

// The tutorial overlay as the game builds it, under a popups' object before its manager:
// the mask manager over "maskCtrl", a see-through full-screen image, with a controller per
// shape and its shade; then the guide popups above it.
struct MaskOverlay {
  _UIMaskManager* manager = nullptr;
  engine::GameObject* maskCtrl = nullptr;
  _UICircleMaskController* circle = nullptr;
  _UIRectMaskController* rect = nullptr;
  _UnlockWinStreakPop* winStreakPop = nullptr;

  static engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rt = object->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return object;
  }

  template <class Controller>
  static Controller* AddController(const std::string& name, engine::Transform* overlay) {
    engine::GameObject* object = Stretched(name, overlay);
    auto* controller = object->AddComponent<Controller>();
    auto* shade = engine::GameObject::CreateUI("maskBase", object->transform())->AddComponent<engine::HoleShade>();
    shade->SetEnabled(false);
    controller->maskBase = shade;
    return controller;
  }

  // A popup object with its canvas group and its first child, the panel it animates.
  template <class Pop>
  static Pop* AddPop(const std::string& name, engine::Transform* popups) {
    engine::GameObject* object = Stretched(name, popups);
    object->AddComponent<engine::CanvasGroup>();
    Stretched("panel", object->transform());
    return object->AddComponent<Pop>();
  }

  // With `rectangle` false the table lacks the rectangle controller.
  void Build(engine::Transform* popups, bool rectangle = true) {
    engine::GameObject* root = Stretched("ui mask manager", popups);
    root->SetActive(false);
    maskCtrl = Stretched("maskCtrl", root->transform());
    maskCtrl->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    circle = AddController<_UICircleMaskController>("circle mask", maskCtrl->transform());
    rect = AddController<_UIRectMaskController>("rect mask", maskCtrl->transform());
    manager = root->AddComponent<_UIMaskManager>();
    manager->maskCtrl = maskCtrl;
    manager->guideMaskTable.list.emplace_back(MaskType::Circle, circle);
    if (rectangle) manager->guideMaskTable.list.emplace_back(MaskType::Rectangle, rect);
    root->SetActive(true);

    AddPop<_SwapBubbleGuideMask>("swap bubble guide mask", popups);
    AddPop<_PrepPropGuideMask>("prep prop guide mask", popups);
    // Taps anywhere on it reach the popup itself.
    AddPop<_WinStreakGuideMask>("win streak guide mask", popups)
        ->gameObject()
        ->AddComponent<engine::Image>()
        ->SetColor({0, 0, 0, 0});
    winStreakPop = AddPop<_UnlockWinStreakPop>("win streak guide pop", popups);
    engine::Transform* panel = winStreakPop->transform()->GetChild(0);
    winStreakPop->playBtn = engine::GameObject::CreateUI("play button", panel)->AddComponent<engine::Button>();
    AddPop<_TestPop>("test pop", popups);
  }
};

} // namespace Test_Version::testing
