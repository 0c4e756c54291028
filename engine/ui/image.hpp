#pragma once

#include <string>

#include "engine/ui/canvas_raycast_filter.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// A sprite stretched over the element's rectangle, possibly filled only in part. Hit tests
// can skip the sprite's transparent parts (see SpriteAlpha).
class Image final : public Graphic, public ICanvasRaycastFilter {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values: Horizontal Left 0 / Right 1, Vertical Bottom 0 / Top 1, radial ones
  // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3 (Radial180 and Radial360: Bottom 0,
  // Left 1, Top 2, Right 3).

  // A sprite path ("UI/round_button"); empty draws a plain rectangle.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path) { sprite_ = std::move(path); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  // Kept as set, even outside 0..1; drawing clamps (DrawFillAmount).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount; }
  float DrawFillAmount() const;
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  // A point hits only where the sprite's alpha is at least this; 0 hits everywhere on the
  // rectangle, above 1 nowhere.
  float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
  void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitTestMinimumThreshold_ = threshold; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float alphaHitTestMinimumThreshold_ = 0.0f;
};

} // namespace engine
