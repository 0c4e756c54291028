#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The alpha of a sprite's picture at a point, for hit tests that skip transparent parts.
// Sprites are drawn procedurally, so a sprite is opaque everywhere unless a function is
// registered for its path (a circle or rounded sprite with transparent corners).
class SpriteAlpha {
 public:
  // u and v run 0..1 across the sprite from its bottom-left corner.
  using Function = std::function<float(float u, float v)>;

  static void SetFunction(std::string path, Function alpha);
  static void ClearFunction(std::string_view path);
  static float At(std::string_view path, float u, float v);

  // Opaque inside the ellipse that touches the four edges, clear outside.
  static Function Circle();
  // Opaque inside the whole picture with its corners rounded by this radius in u and v
  // (0..0.5).
  static Function RoundedRect(float radiusShare);
};

} // namespace engine
