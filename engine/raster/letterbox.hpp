#pragma once

#include <optional>

#include "engine/math/vector.hpp"

namespace engine {

// Where the game's 9:16 picture sits inside a window of any size (black bars fill the rest),
// and how window pixels map to screen points of the picture.
class Letterbox {
 public:
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;

  Letterbox() = default;
  Letterbox(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {}

  // The largest 9:16 picture centred in the window; at least 1 x 1.
  static Letterbox Fit(int windowWidth, int windowHeight);

  // The picture's top-left corner in window pixels (y down) and its size.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // A window pixel (origin top-left, y down) as a screen point of the picture: the pixel's
  // centre, origin bottom-left. Empty on the bars.
  std::optional<Vector2> ToScreenPoint(int windowX, int windowY) const;
  // The same, pulled onto the picture's nearest edge when the pixel is on a bar (a drag
  // that leaves the picture keeps its finger).
  Vector2 ToScreenPointClamped(int windowX, int windowY) const;

  bool operator==(const Letterbox&) const = default;

 private:
  int x_ = 0;
  int y_ = 0;
  int width_ = 1;
  int height_ = 1;
};

} // namespace engine
