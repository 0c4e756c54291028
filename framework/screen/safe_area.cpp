/*
 * Fits a panel to the safe rectangle by writing its offsets outright, so repeating a call on an
 * unchanged screen gives the same result. Awake subscribes to later rectangles and Start applies
 * the current one; without a RectTransform the whole object is destroyed.
 */
#include "framework/screen/safe_area.hpp"

#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/util/log.hpp"
#include "framework/screen/anroid_notch_screen.hpp"
#include "framework/screen/safe_area_adaptor.hpp"
#include "framework/screen/safe_area_fit.hpp"

void SafeArea::ApplySafeArea(engine::Rect r) {
  engine::RectTransform* panel = Panel.Get();
  if (panel == nullptr) return;
  const engine::Rect safe = SafeAreaFit::Protect(r, ProtectedBottom);
  const float s = SafeAreaFit::CanvasScale(panel);
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  // The right and top bands are negated to pull those edges inward: w 1080, safe.xMax() 1050 and s
  // 1.5 give -20.
  panel->SetOffsetMax({-(w - safe.xMax()) / s, -(h - safe.yMax()) / s});
  panel->SetOffsetMin({safe.xMin() / s, safe.yMin() / s});

  // The log shows the bands in screen pixels, before the scale and the sign change.
  std::ostringstream line;
  line << "offsetMin " << engine::Vector2{safe.xMin(), safe.yMin()} << " offsetMax "
       << engine::Vector2{w - safe.xMax(), h - safe.yMax()} << " safeArea " << safe;
  engine::Log::Info(line.str());
}

void SafeArea::Awake() {
  Panel = GetComponent<engine::RectTransform>();
  if (!Panel) {
    engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject()->name());
    engine::Object::Destroy(gameObject());
    return;
  }
  safeAreaConnection = SafeAreaFit::Follow(this, [this](engine::Rect r) { ApplySafeArea(r); });
}

void SafeArea::Start() { ApplySafeArea(AnroidNotchScreen::SafeArea()); }
