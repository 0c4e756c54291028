#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/canvas_raycast_filter.hpp"

namespace engine {

// Clips the element's children to its rectangle: drawing cuts them there and points outside
// it pass through them (a scroll view's viewport).
class RectMask2D final : public Component, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;
};

} // namespace engine
