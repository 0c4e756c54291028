/*
 * Turns the screen size into a scale factor by the chosen mode, falling back to 1 when the figures
 * it needs are not positive. The canvas asks for the factor whenever it needs one, so nothing is
 * cached here; each setter stores its value and then has the canvas on the same object resize its
 * rectangle.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {

// Physical sizes are in points.
constexpr float kPointsPerInch = 72.0f;

} // namespace

float CanvasScaler::ComputeScaleFactor() const {
  return ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (uiScaleMode_ == ScaleMode::ConstantPhysicalSize) return Screen::dpi() > 0.0f ? Screen::dpi() / kPointsPerInch : 1.0f;
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  // Guards the divisions and logarithms below; the negated form also catches NaN.
  if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f && screenSize.x > 0.0f &&
        screenSize.y > 0.0f)) {
    return 1.0f;
  }
  float byWidth = screenSize.x / referenceResolution_.x;
  float byHeight = screenSize.y / referenceResolution_.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
      // Blending logarithms treats doubling and halving as equal and opposite: with byWidth 2,
      // byHeight 0.5 and m 0.5 the result is 1, where a plain average would give 1.25.
      return std::exp2((1.0f - m) * std::log2(byWidth) + m * std::log2(byHeight));
    }
    // The smaller ratio keeps the canvas at least as large as the reference on both axes; Shrink
    // keeps it no larger.
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
  }
  return 1.0f;
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  uiScaleMode_ = mode;
  SyncCanvas();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  referenceResolution_ = resolution;
  SyncCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  screenMatchMode_ = mode;
  SyncCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float weight) {
  matchWidthOrHeight_ = weight;
  SyncCanvas();
}

void CanvasScaler::SetScaleFactor(float factor) {
  scaleFactor_ = factor;
  SyncCanvas();
}

void CanvasScaler::SyncCanvas() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->SyncRect();
}

} // namespace engine
