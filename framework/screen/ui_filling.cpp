/*
 * Grows a panel by the height of the unsafe band, measured from the offsets saved at wake-up so
 * that repeated rectangles do not add up. Start applies the current rectangle and the subscription
 * brings later ones.
 */
#include "framework/screen/ui_filling.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "framework/screen/safe_area_adaptor.hpp"
#include "framework/screen/safe_area_fit.hpp"

namespace VelmoUtils {

void UIFilling::ApplySafeArea(engine::Rect r) {
  engine::RectTransform* rt = panel.Get();
  if (rt == nullptr) return;
  const engine::Rect safe = SafeAreaFit::Protect(r, protectedBottom);
  const auto h = static_cast<float>(engine::Screen::height());
  if (HasFlag(fillingType, FillingType::Top)) {
    // Top lowers the bottom edge: with h 2400 and safe.yMax() 2280, offsetMin.y drops by 120.
    // Bottom raises the top edge instead, so both flags can act together.
    rt->SetOffsetMin({originOffsetMin.x, originOffsetMin.y - (h - safe.yMax())});
  }
  if (HasFlag(fillingType, FillingType::Bottom)) {
    rt->SetOffsetMax({originOffsetMax.x, originOffsetMax.y + safe.yMin()});
  }
}

void UIFilling::Awake() {
  panel = GetComponent<engine::RectTransform>();
  if (!panel) {
    engine::Object::Destroy(gameObject());
    return;
  }
  originOffsetMin = panel->offsetMin();
  originOffsetMax = panel->offsetMax();
  safeAreaConnection = SafeAreaFit::Follow(this, [this](engine::Rect r) { ApplySafeArea(r); });
}

void UIFilling::Start() { ApplySafeArea(SafeAreaAdaptor::Instance()->SafeArea()); }

} // namespace VelmoUtils
