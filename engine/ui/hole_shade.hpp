#pragma once

#include "engine/math/vector.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// Darkens its whole canvas except its own rectangle, which is the hole. The material shapes
// the hole: "_Ratio" is its height over its width and "_Radius" its corner radius over its
// height, so a square with "_Radius" 0.5 is a circle. It only draws: touches are left to
// whatever filter the overlay uses.
class HoleShade final : public Graphic {
 public:
  static constexpr const char* kRatio = "_Ratio";
  static constexpr const char* kRadius = "_Radius";

  HoleShade() {
    SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    SetRaycastTarget(false);
  }

  // The corner radii, across and up, of a hole of this size, in the size's units. The
  // material's shape is stretched to the rectangle, as a shader working in the rectangle's
  // own coordinates would; without a "_Ratio" the rectangle's own is used, which keeps the
  // corners round. Each radius is held to half its side.
  Vector2 CornerRadii(Vector2 holeSize) const;
};

} // namespace engine
