#include "engine/ui/hole_shade.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 HoleShade::CornerRadii(Vector2 holeSize) const {
  float w = std::abs(holeSize.x);
  float h = std::abs(holeSize.y);
  if (w <= 0.0f || h <= 0.0f) return Vector2::zero();
  float ratio = material().GetFloat(kRatio);
  if (!(ratio > 0.0f)) ratio = h / w;
  float share = std::max(material().GetFloat(kRadius), 0.0f);
  // In the material's space the hole is 1 wide and `ratio` high, its corner share * ratio.
  return {std::min(share * ratio * w, w / 2.0f), std::min(share * h, h / 2.0f)};
}

} // namespace engine
