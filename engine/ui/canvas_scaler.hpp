#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// Sets the scale factor of the root canvas on its object from the screen size, so a layout
// made for the reference resolution fits any screen. Its setters resize the canvas at once.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  // 0 matches the width, 1 the height, between blends the two in log space.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float weight);
  // The factor used in ConstantPixelSize mode. ConstantPhysicalSize makes a unit one point
  // (1/72 inch) at the screen's dpi.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);

  // For the current screen.
  float ComputeScaleFactor() const;
  // For a screen of this size in pixels.
  float ComputeScaleFactor(Vector2 screenSize) const;

 protected:
  void OnEnable() override { SyncCanvas(); }
  void OnDisable() override { SyncCanvas(); }

 private:
  void SyncCanvas();

  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

} // namespace engine
