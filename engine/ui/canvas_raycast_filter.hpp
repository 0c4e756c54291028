#pragma once

#include "engine/math/vector.hpp"

namespace engine {

class Camera;

// A component that may refuse points on its element and everything below it; a refused
// point passes to whatever lies beneath. The camera is always nullptr for screen-space UI.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

} // namespace engine
