#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.hpp"

namespace engine {

// The sprites the game has, by path, and their natural sizes in world units. Sprites are drawn
// by name, so a path needs no image behind it: a sprite is there once something gives it a
// look, a size or a picture. A size nobody set is 1 x 1.
class Sprites {
 public:
  Sprites() = delete;

  static Vector2 Size(std::string_view path);
  static void SetSize(std::string path, Vector2 size);
  // Adds the path to the sprites the game has (a drawn look registers its path here).
  static void Add(std::string path);
  // Whether the path was added or given a size (decoded pictures are); loaders report the rest
  // as missing.
  static bool Has(std::string_view path);
};

} // namespace engine
