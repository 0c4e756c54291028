#pragma once

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace app {

// The shop page of the main window's strip: every bundle and coin pack on cards in a scroll
// view between the window's bars ("scroll/content/<product name>/buy button"). The main window
// gives it the flying coin and the coin counter once its header is built.
VelmoUtils::UIPageBase* PlaceMainShopPage(engine::Transform* content);

// "game shop pop": the seven coin packs with a coin counter of its own and "return button".
void PlaceGameShopPop(engine::Transform* popups, const engine::Prefab& coinPref);

} // namespace app
