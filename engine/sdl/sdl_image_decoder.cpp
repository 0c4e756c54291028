/*
 * Turns an encoded picture into tightly packed RGBA rows, top row first: SDL_image decodes it, SDL
 * converts the pixels, and the rows are copied out. A step that fails gives nullopt, and the
 * surface handles free their memory on each return.
 */
#include "engine/sdl/sdl_image_decoder.hpp"

#include <cstddef>
#include <cstring>
#include <limits>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/sdl_handles.hpp"

namespace engine {

std::optional<DecodedImage> SdlImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
  // SDL takes the size as an int, so a larger one would be cut by the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  // The stream is closed by the loader (last argument 1), whatever it finds.
  SdlSurfacePtr loaded(IMG_Load_RW(stream, 1));
  if (!loaded) return std::nullopt;
  SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;

  DecodedImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(image.height));
  if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < image.height; ++y) {
    // Surface rows may be padded: pitch steps through the source, row through the result.
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

} // namespace engine
