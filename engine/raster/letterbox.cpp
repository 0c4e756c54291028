/*
 * Fit shortens the window side that is too long for 9:16 and halves the leftover into bars; the
 * point methods subtract the picture's corner and flip y.
 */
#include "engine/raster/letterbox.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  // 64-bit products: a window of any size keeps exact ratios.
  std::int64_t w = windowWidth;
  std::int64_t h = windowHeight;
  int width = windowWidth;
  int height = windowHeight;
  // Cross products compare the ratios without dividing: 1000 x 1600 gives 16000 > 14400, so the
  // height stays, the width becomes 900 and x is 50.
  if (w * kAspectHeight > h * kAspectWidth) {
    width = static_cast<int>(std::llround(static_cast<double>(h * kAspectWidth) / kAspectHeight));
  } else {
    height = static_cast<int>(std::llround(static_cast<double>(w * kAspectHeight) / kAspectWidth));
  }
  width = std::clamp(width, 1, windowWidth);
  height = std::clamp(height, 1, windowHeight);
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

std::optional<Vector2> Letterbox::ToScreenPoint(int windowX, int windowY) const {
  int px = windowX - x_;
  int py = windowY - y_;
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return std::nullopt;
  return Vector2{static_cast<float>(px) + 0.5f, static_cast<float>(height_ - py) - 0.5f};
}

Vector2 Letterbox::ToScreenPointClamped(int windowX, int windowY) const {
  int px = std::clamp(windowX, x_, x_ + width_ - 1);
  int py = std::clamp(windowY, y_, y_ + height_ - 1);
  // The clamped pixel is inside the picture, so the optional holds a value; this needs a size of
  // at least 1 x 1.
  return *ToScreenPoint(px, py);
}

} // namespace engine
