#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/canvas_raycast_filter.hpp"

// Hit filter of a full-screen overlay whose material cuts a rectangular hole: the overlay
// takes touches outside the hole and lets those inside it through to what lies below.
class TestRayCast final : public engine::Component, public engine::ICanvasRaycastFilter {
 public:
  // The overlay's material. Its vector "_ScreenClipRect" (x, y, z, w) places the hole: x and y
  // are the distances of the hole's right and top edges from the overlay's right and top
  // edges, z and w those of its left and bottom edges, in the overlay's units. Unset, the
  // overlay takes no touch.
  std::optional<engine::Material> maskMat;

  // True when the overlay takes the point. The camera is not used.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;
};
