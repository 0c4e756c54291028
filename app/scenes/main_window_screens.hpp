#pragma once

#include <functional>

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace app {

// The main window's bars, in pixels of the reference screen: pages draw under them, and what
// scrolls stays between them.
inline constexpr float kMainHeaderHeight = 170.0f;
inline constexpr float kMainMenuHeight = 220.0f;

// Builds one page of the main window's strip under `content` (the strip): an object of the
// page's name ("shop page", "home page", "gallery page"), off until the window shows it.
using MainPageBuilder = std::function<VelmoUtils::UIPageBase*(engine::Transform* content)>;

// The strip's pages in page order: 0 the shop, 1 home, 2 the gallery.
struct MainPages {
  MainPageBuilder shop;
  MainPageBuilder home;
  MainPageBuilder gallery;
};

// The flying coin of the coin fly-ins: a gold disc with its darker middle.
engine::Prefab FlyingCoin();

// "main window" under the window manager's canvas: the strip "content" with the pages that
// `pages` builds, the "header" (lives, coins, settings) and the bottom "menu". A shop page in the
// strip gets the window's flying coin and coin counter.
void PlaceMainWindow(engine::Transform* windows, const MainPages& pages);

} // namespace app
