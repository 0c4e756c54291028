#pragma once

#include "app/scenes/main_pages.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/shop_screens.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"

namespace app::testing {

// A window with nothing of its own: the one the main window is left for.
class PlainWindow final : public UIWindowBase {};

// The windows' canvas as the scene builds the main window, with all its pages, and a plain
// "game window" beside it; returns its window manager, awake, with no window shown yet.
inline WindowManger* PlaceMainWindowScene() {
  engine::GameObject* windowsObject = ui::MakeCanvas("windows", 0);
  windowsObject->SetActive(false);
  PlaceMainWindow(windowsObject->transform(), {PlaceMainShopPage, PlaceHomePage, PlaceGalleryPage});
  engine::GameObject* game = engine::GameObject::CreateUI("game window", windowsObject->transform());
  game->AddComponent<engine::CanvasGroup>();
  game->AddComponent<PlainWindow>();
  WindowManger* windows = windowsObject->AddComponent<WindowManger>();
  windowsObject->SetActive(true);
  return windows;
}

} // namespace app::testing
