#pragma once

#include "engine/ui/canvas_raycast_filter.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class RectTransform;

// A dark cover over its rectangle (usually the whole screen) with one hole: it takes every
// point outside the hole and none inside, so a touch in the hole reaches the control under
// it. The hole is placed in the mask's own units, relative to its pivot.
class HoleMask final : public Graphic, public ICanvasRaycastFilter {
 public:
  enum class Shape { Circle = 0, RoundedRect = 1 };

  HoleMask() { SetColor({0.0f, 0.0f, 0.0f, 0.7f}); }

  Shape shape() const { return shape_; }
  void SetShape(Shape shape) { shape_ = shape; }
  Vector2 holeCenter() const { return holeCenter_; }
  void SetHoleCenter(Vector2 center) { holeCenter_ = center; }
  // Width and height of the hole; a circle hole is the ellipse inside this box.
  Vector2 holeSize() const { return holeSize_; }
  void SetHoleSize(Vector2 size) { holeSize_ = size; }
  // For a rounded rectangle; clamped to half the shorter side.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }

  // Puts the hole over another element's rectangle, grown by padding on each side.
  void FitHoleTo(const RectTransform* target, Vector2 padding = Vector2::zero());

  // A point in the mask's local units.
  bool HoleContains(Vector2 localPoint) const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 private:
  Shape shape_ = Shape::Circle;
  Vector2 holeCenter_;
  Vector2 holeSize_;
  float cornerRadius_ = 0.0f;
};

} // namespace engine
