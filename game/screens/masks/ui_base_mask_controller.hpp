#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
class Camera;
} // namespace engine

namespace Test_Version {

// One hole shape of the tutorial overlay: places its graphic over the hole and tells which
// screen points lie outside it. Positions are canvas units from the screen's centre.
class _UIBaseMaskController : public engine::Component {
 public:
  // Drawn darkening the screen but for its own rectangle, shaped by its material's "_Ratio"
  // and "_Radius".
  engine::Ref<engine::Graphic> maskBase;

  virtual void ShowUiMask(engine::Vector2 anchoredPosition, const std::vector<float>& parameters) = 0;
  virtual void HideUiMask();
  // True for a point outside the hole: the overlay takes it.
  virtual bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) = 0;

  // The hole's bounds in screen pixels, as last shown (a circle's bounding square).
  virtual engine::Rect ScreenBounds() const = 0;

 protected:
  _UIBaseMaskController() = default;

  // The graphic enabled, sized and placed over the hole, with its shape.
  void PlaceMaskBase(engine::Vector2 anchoredPosition, engine::Vector2 size, float ratio, float radius);
  // The canvas scale factor s and the screen in pixels, W x H.
  float ScaleFactor() const;
  static engine::Vector2 ScreenSize();
};

} // namespace Test_Version
