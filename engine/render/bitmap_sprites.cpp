/*
 * Turns encoded picture bytes into sprites that are found again by a generated path. Decode hands
 * the bytes to the installed decoder, checks the result, gives Sprites the size in world units and
 * keeps the pixels in a map that Find and count read. The decoder, the map and the path counter
 * live in one shared state, so SetDecoder has to come before Decode.
 */
#include "engine/render/bitmap_sprites.hpp"

#include <cstddef>
#include <map>
#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/render/sprites.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

struct BitmapState {
  std::unique_ptr<ImageDecoder> decoder;
  // Nodes of a map don't move, so a pointer from Find survives later inserts.
  std::map<std::string, DecodedImage, std::less<>> pictures;
  int next = 0;
};

BitmapState& State() { return ProcessStatic<BitmapSprites, BitmapState>(); }

bool Plausible(const DecodedImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

} // namespace

void BitmapSprites::SetDecoder(std::unique_ptr<ImageDecoder> decoder) { State().decoder = std::move(decoder); }

bool BitmapSprites::HasDecoder() { return State().decoder != nullptr; }

std::optional<BitmapSprite> BitmapSprites::Decode(std::span<const std::uint8_t> bytes, std::string_view origin) {
  BitmapState& s = State();
  const std::string name(origin);
  if (!s.decoder) {
    Log::Error("Can't decode the picture '" + name + "': no image decoder is installed");
    return std::nullopt;
  }
  std::optional<DecodedImage> image = s.decoder->Decode(bytes);
  // A decoder that hands back a size its pixels don't fill would make every reader overrun.
  if (!image || !Plausible(*image)) {
    Log::Error("Can't decode the picture '" + name + "': its bytes are not an image");
    return std::nullopt;
  }
  BitmapSprite sprite;
  // One counter serves all origins, so decoding "bg" twice on a new state gives "bitmap:bg#0" and
  // "bitmap:bg#1".
  sprite.path = "bitmap:" + name + "#" + std::to_string(s.next++);
  sprite.rect = Rect(0.0f, 0.0f, static_cast<float>(image->width), static_cast<float>(image->height));
  sprite.pivot = Vector2(0.0f, 0.0f);
  // A picture of 200 x 50 pixels measures 2 x 0.5 units.
  Sprites::SetSize(sprite.path, sprite.rect.size() / kPixelsPerUnit);
  // The path is copied as the key because the caller still gets it; the pixels are moved, so image
  // is spent here.
  s.pictures.emplace(sprite.path, std::move(*image));
  return sprite;
}

const DecodedImage* BitmapSprites::Find(std::string_view path) {
  const BitmapState& s = State();
  auto it = s.pictures.find(path);
  return it == s.pictures.end() ? nullptr : &it->second;
}

int BitmapSprites::count() { return static_cast<int>(State().pictures.size()); }

} // namespace engine
