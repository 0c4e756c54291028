#pragma once

#include <utility>

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/material.hpp"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour, a material and whether it takes points. The window
// backend draws it by reading this data; the router asks it whether it takes a point.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Off lets points through this element (its children decide for themselves).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  const Material& material() const { return material_; }
  Material& material() { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }

  RectTransform* rectTransform() const;
  // The nearest canvas on or above this element.
  Canvas* canvas() const;
  // The colour's alpha times the alphas of the canvas groups above.
  float EffectiveAlpha() const;
  // The colour to draw with: the colour with the effective alpha.
  Color DrawColor() const;

  // Whether this element takes the point: active and enabled, a ray-cast target, the point
  // on its rectangle, no canvas group above letting points through, and every ray-cast
  // filter on it and above it (up to the canvas) accepting the point.
  bool TakesPoint(Vector2 screenPoint) const;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Material material_;
};

} // namespace engine
