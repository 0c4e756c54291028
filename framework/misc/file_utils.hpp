#pragma once

#include <optional>
#include <string_view>

#include "engine/render/bitmap_sprites.hpp"

namespace QORV {

// Sprites made from pictures shipped as bytes resources (the backgrounds).
class FileUtils final {
 public:
  FileUtils() = delete;

  // The picture at the resource path as a sprite of its whole size, pivot (0, 0). A missing
  // resource, bytes that are not a picture or no image decoder: one error line naming the
  // path, and nullopt.
  static std::optional<engine::BitmapSprite> LoadSpriteFromBytesResource(std::string_view path);
};

} // namespace QORV
