#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A decoded picture: rows from the top, four bytes (R, G, B, A) per pixel.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Turns encoded image bytes (PNG, JPEG ...) into pixels. The window backend provides one;
// the engine itself decodes nothing.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  // nullopt when the bytes are not a picture this decoder reads.
  virtual std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace engine
