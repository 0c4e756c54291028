/*
 * Moves the chosen edges of a panel to the safe rectangle and returns the others to where they
 * stood at wake-up. Awake records the starting offsets before anything moves them and subscribes
 * to later rectangles; Start applies the current one, which the subscription does not bring.
 */
#include "framework/screen/custom_safe_area.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "framework/screen/anroid_notch_screen.hpp"
#include "framework/screen/safe_area_adaptor.hpp"
#include "framework/screen/safe_area_fit.hpp"

namespace VelmoUtils {

void CustomSafeArea::ApplySafeArea(engine::Rect r) {
  engine::RectTransform* rt = panel.Get();
  if (rt == nullptr) return;
  const engine::Rect safe = SafeAreaFit::Protect(r, protectedBottom);
  const float s = SafeAreaFit::CanvasScale(rt);
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  engine::Vector2 offsetMin = originOffsetMin;
  engine::Vector2 offsetMax = originOffsetMax;
  // The bands are in pixels, so each is divided by the canvas scale; the top and right edges take
  // a negative offset to move inward. With h 2400, safe.yMax() 2280 and s 1.5, offsetMax.y is -80.
  if (HasFlag(adaptType, AdaptType::Top)) offsetMax.y = -(h - safe.yMax()) / s;
  if (HasFlag(adaptType, AdaptType::Bottom)) offsetMin.y = safe.yMin() / s;
  if (HasFlag(adaptType, AdaptType::Left)) offsetMin.x = safe.xMin() / s;
  if (HasFlag(adaptType, AdaptType::Right)) offsetMax.x = -(w - safe.xMax()) / s;
  rt->SetOffsetMin(offsetMin);
  rt->SetOffsetMax(offsetMax);
}

void CustomSafeArea::Awake() {
  panel = GetComponent<engine::RectTransform>();
  if (!panel) {
    engine::Object::Destroy(gameObject());
    return;
  }
  originOffsetMin = panel->offsetMin();
  originOffsetMax = panel->offsetMax();
  safeAreaConnection = SafeAreaFit::Follow(this, [this](engine::Rect r) { ApplySafeArea(r); });
}

void CustomSafeArea::Start() { ApplySafeArea(AnroidNotchScreen::SafeArea()); }

} // namespace VelmoUtils
