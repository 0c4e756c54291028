/*
 * Draws and measures for the hole shapes: a shape passes its bounds and two material values here,
 * then uses the scale factor and the screen size to work out the same hole in pixels for its touch
 * test.
 */
#include "game/screens/masks/ui_base_mask_controller.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_layout.hpp"

namespace Test_Version {
namespace {

constexpr const char* kRatio = "_Ratio";
constexpr const char* kRadius = "_Radius";

} // namespace

void _UIBaseMaskController::HideUiMask() {
  if (engine::Graphic* graphic = maskBase.Get()) graphic->SetEnabled(false);
}

void _UIBaseMaskController::PlaceMaskBase(engine::Vector2 anchoredPosition, engine::Vector2 size, float ratio,
                                          float radius) {
  engine::Graphic* graphic = maskBase.Get();
  // Without a graphic nothing is drawn, yet the circle and rectangle controllers still go on to
  // store their hole, so touches are filtered all the same.
  if (graphic == nullptr) return;
  graphic->SetEnabled(true);
  graphic->material().SetFloat(kRatio, ratio);
  graphic->material().SetFloat(kRadius, radius);
  if (engine::RectTransform* rect = graphic->rectTransform()) {
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchoredPosition);
  }
}

float _UIBaseMaskController::ScaleFactor() const { return engine::UILayout::ScaleFactor(transform()); }

engine::Vector2 _UIBaseMaskController::ScreenSize() {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

} // namespace Test_Version
