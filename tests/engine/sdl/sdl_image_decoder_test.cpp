/*
 * Decodes a small PNG made in memory, first by calling the decoder directly and then through the
 * sprite registry, and checks the pixels or the failure that comes out. TinyPng supplies the bytes
 * for each test, and an empty result from it means that the encoding failed, so tests check for
 * that before they decode. The registered decoder and the sprites are process-wide, which is why
 * the fixture resets that state before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/static_reset.hpp"
#include "engine/render/bitmap_sprites.hpp"
#include "engine/sdl/sdl_image_decoder.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Frees the surface on every return path of TinyPng; unique_ptr does not call it for null.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A 3 x 2 PNG, each pixel different, one of them half transparent; made with SDL's own writer.
std::vector<std::uint8_t> TinyPng() {
  const std::uint8_t pixels[2][3][4] = {
      {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
      {{10, 20, 30, 128}, {255, 255, 255, 255}, {0, 0, 0, 0}},
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return {};
  for (int y = 0; y < 2; ++y) {
    // Rows are copied one by one because SDL may pad them: pitch can be more than the 12 bytes of
    // three RGBA pixels.
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, pixels[y], sizeof(pixels[y]));
  }
  // Written into memory: a tiny picture needs far less than this.
  std::vector<std::uint8_t> buffer(4096);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (out == nullptr) return {};
  // The 0 keeps the stream open after saving, so its position can still be read; both paths below
  // close it.
  if (IMG_SavePNG_RW(surface.get(), out, 0) != 0) {
    SDL_RWclose(out);
    return {};
  }
  // The position after the write is the length of the PNG, and only that much of the buffer is
  // returned.
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  if (size <= 0) return {};
  std::vector<std::uint8_t> bytes(buffer.begin(), buffer.begin() + size);
  return bytes;
}

class SdlImageDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
};

TEST_F(SdlImageDecoderTest, DecodesAPngIntoTopDownRgbaRows) {
  const std::vector<std::uint8_t> png = TinyPng();
  ASSERT_FALSE(png.empty()) << IMG_GetError();
  SdlImageDecoder decoder;
  const auto image = decoder.Decode(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  // The half transparent pixel keeps 10, 20, 30: colour is not multiplied by alpha.
  const std::vector<std::uint8_t> expected = {255, 0,   0,   255, 0,   255, 0, 255, 0, 0, 255, 255,
                                              10,  20,  30,  128, 255, 255, 255, 255, 0, 0, 0,   0};
  EXPECT_EQ(image->rgba, expected);
}

TEST_F(SdlImageDecoderTest, RegisteredThroughTheSpriteRegistry) {
  BitmapSprites::SetDecoder(std::make_unique<SdlImageDecoder>());
  const std::vector<std::uint8_t> png = TinyPng();
  ASSERT_FALSE(png.empty()) << IMG_GetError();
  const auto sprite = BitmapSprites::Decode(png, "Bg/tiny");
  ASSERT_TRUE(sprite.has_value());
  EXPECT_EQ(sprite->rect, Rect(0, 0, 3, 2));
  ASSERT_NE(BitmapSprites::Find(sprite->path), nullptr);
  EXPECT_EQ(BitmapSprites::Find(sprite->path)->rgba.size(), 24u);
}

// Garbage, an empty buffer and a PNG cut short all fail softly: an error line, no sprite.
TEST_F(SdlImageDecoderTest, BytesThatAreNotAPictureGiveNoSprite) {
  BitmapSprites::SetDecoder(std::make_unique<SdlImageDecoder>());
  const std::vector<std::uint8_t> png = TinyPng();
  // The signature and header chunk of a PNG end at byte 33, so the copy cut at 40 still starts
  // like a real picture.
  ASSERT_GT(png.size(), 40u);
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {},
      {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
      std::vector<std::uint8_t>(png.begin(), png.begin() + 40),
  };
  Log::SetStderrEnabled(false);
  for (const auto& bytes : inputs) {
    // A new capture for each input, so the count of one holds for each failure separately.
    Log::Capture log;
    EXPECT_FALSE(BitmapSprites::Decode(bytes, "Bg/broken").has_value()) << bytes.size() << " bytes";
    EXPECT_EQ(log.Count(Log::Level::Error, "Bg/broken"), 1);
  }
  Log::SetStderrEnabled(true);
  EXPECT_EQ(BitmapSprites::count(), 0);
}

} // namespace
} // namespace engine
