#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.hpp"

namespace engine {

// Natural sizes of sprites by path, in world units. Sprites are drawn by name, so a path
// needs no image behind it; one nobody registered is 1 x 1.
class Sprites {
 public:
  Sprites() = delete;

  static Vector2 Size(std::string_view path);
  static void SetSize(std::string path, Vector2 size);
};

} // namespace engine
