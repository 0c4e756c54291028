#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/image_decoder.hpp"

namespace engine {

// A sprite made at run time from a picture: its generated path, the whole picture in pixels
// and the pivot as a share of the rectangle.
struct BitmapSprite {
  std::string path;
  Rect rect;
  Vector2 pivot;
};

// Pictures decoded at run time (backgrounds shipped as bytes), kept under generated sprite
// paths so images and sprite renderers can name them like any other sprite. Main thread only.
class BitmapSprites final {
 public:
  // As many pixels make one world unit in a sprite's natural size.
  static constexpr float kPixelsPerUnit = 100.0f;

  BitmapSprites() = delete;

  // nullptr: none, and every decode fails with an error line.
  static void SetDecoder(std::unique_ptr<ImageDecoder> decoder);
  static bool HasDecoder();

  // Decodes the bytes and keeps the picture under a new path ("bitmap:<origin>#<n>"); the
  // sprite covers the whole picture, pivot (0, 0). Without a decoder, or for bytes that are
  // not a picture: one error line naming the origin, and nullopt.
  static std::optional<BitmapSprite> Decode(std::span<const std::uint8_t> bytes, std::string_view origin);

  // The pixels kept under a path; nullptr for a path that is not a decoded picture.
  static const DecodedImage* Find(std::string_view path);
  static int count();
};

} // namespace engine
