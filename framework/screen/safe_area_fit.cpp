/*
 * Supplies the safe-area panels with the rectangle to use, the factor between pixels and canvas
 * units, and the subscription that brings later rectangles.
 */
#include "framework/screen/safe_area_fit.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "framework/screen/safe_area_adaptor.hpp"

engine::Rect SafeAreaFit::Protect(engine::Rect r, bool protectedBottom) {
  if (!protectedBottom) return r;
  const engine::Rect safe = engine::Screen::safeArea();
  // The larger minimum and the smaller maximum are taken on all four sides, not at the bottom
  // alone.
  return engine::Rect::MinMaxRect(std::max(r.xMin(), safe.xMin()), std::max(r.yMin(), safe.yMin()),
                                  std::min(r.xMax(), safe.xMax()), std::min(r.yMax(), safe.yMax()));
}

float SafeAreaFit::CanvasScale(const engine::Transform* t) {
  const engine::CanvasScaler* scaler =
      t != nullptr ? t->gameObject()->GetComponentInParent<engine::CanvasScaler>() : nullptr;
  if (scaler == nullptr || scaler->screenMatchMode() != engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) {
    return 1.0f;
  }
  const engine::Vector2 reference = scaler->referenceResolution();
  const float m = scaler->matchWidthOrHeight();
  // A 1080 x 2400 screen with a 1080 x 1920 reference and m 0.5 gives 0.5 + 0.625 = 1.125.
  return static_cast<float>(engine::Screen::width()) / reference.x * (1.0f - m) +
         static_cast<float>(engine::Screen::height()) / reference.y * m;
}

engine::Connection SafeAreaFit::Follow(const engine::Component* panel, std::function<void(engine::Rect)> apply) {
  // The lambda holds a bare pointer, so the caller must keep the connection and end it with the
  // panel.
  return SafeAreaAdaptor::Instance()->OnSafeAreaUpdate.Add([panel, apply = std::move(apply)](engine::Rect r) {
    if (!panel->IsDestroyed()) apply(r);
  });
}
