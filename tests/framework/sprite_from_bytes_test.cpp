/*
 * Checks how FileUtils::LoadSpriteFromBytesResource turns a .bytes resource into a sprite, from
 * the file on disk through a decoder to the pixels held by BitmapSprites. The fixture gives each
 * test an empty directory as the resource base, and FakeDecoder takes the place of a real image
 * format, so a test writes its picture as short text. A decoder has to be set before the load; one
 * row leaves it out to see the refusal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/render/bitmap_sprites.hpp"
#include "engine/render/image_decoder.hpp"
#include "engine/render/sprites.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "framework/misc/file_utils.hpp"
#include "tests/support/temp_path.hpp"

namespace {

using engine::BitmapSprites;
using engine::DecodedImage;
using QORV::FileUtils;

// Reads "WxH" followed by the pixels; anything else is not a picture. A size that the pixels
// don't fill is handed back as it is, as a faulty decoder might.
class FakeDecoder final : public engine::ImageDecoder {
 public:
  std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes) override {
    const std::string text(bytes.begin(), bytes.end());
    int w = 0, h = 0;
    char x = 0;
    // Needs all three conversions: "4x4:" gives 4, 'x' and 4, while "not a picture" fails at the
    // first number.
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x') return std::nullopt;
    DecodedImage image{w, h, {}};
    // The pixel bytes are counted as what follows the colon, not worked out from the size: "3x2:"
    // and 24 letters make 28 - 3 - 1 = 24 bytes, the four per pixel that 3 by 2 needs.
    image.rgba.assign(static_cast<std::size_t>(text.size() - text.find(':') - 1), 0xAB);
    return image;
  }
};

class SpriteFromBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetProcessState();
    root_ = TestTempPath("sprite_bytes_");
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Bg");
    engine::Resources::SetBaseDirectory(root_);
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    engine::ResetProcessState();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(root_ / name, std::ios::binary) << content;
  }

  std::filesystem::path root_;
};

TEST_F(SpriteFromBytesTest, PictureBecomesAWholeTextureSpriteWithPivotAtOrigin) {
  BitmapSprites::SetDecoder(std::make_unique<FakeDecoder>());
  Write("Bg/sky.bytes", "3x2:" + std::string(24, 'p'));

  const auto sprite = FileUtils::LoadSpriteFromBytesResource("Bg/sky");
  ASSERT_TRUE(sprite.has_value());
  EXPECT_EQ(sprite->rect, engine::Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->pivot, engine::Vector2(0, 0));
  const DecodedImage* pixels = BitmapSprites::Find(sprite->path);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 3);
  EXPECT_EQ(pixels->rgba.size(), 24u);
  // The size is given at 100 pixels to the unit, so 3 by 2 pixels is 0.03 by 0.02.
  EXPECT_EQ(engine::Sprites::Size(sprite->path), engine::Vector2(0.03f, 0.02f));

  // Each load is a picture of its own, as each load made a new texture.
  const auto again = FileUtils::LoadSpriteFromBytesResource("Bg/sky");
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(again->path, sprite->path);
  EXPECT_EQ(BitmapSprites::count(), 2);
}

TEST_F(SpriteFromBytesTest, BadOrMissingBytesLogAnErrorAndGiveNoSprite) {
  Write("Bg/garbage.bytes", "not a picture");
  // 4 by 4 pixels need 64 bytes but ten follow; the decoder still succeeds, so the load itself
  // must notice the mismatch.
  Write("Bg/short.bytes", "4x4:" + std::string(10, 'p'));
  // No bytes do match a size of 0 by 0, so here the size itself has to be refused.
  Write("Bg/empty.bytes", "0x0:");
  Write("Bg/fine.bytes", "1x1:" + std::string(4, 'p'));
  struct Case {
    const char* path;
    bool decoder;
    const char* error;
  };
  const Case cases[] = {
      {"Bg/nothing", true, "no bytes resource"},
      {"Bg/garbage", true, "not an image"},
      {"Bg/short", true, "not an image"},
      {"Bg/empty", true, "not an image"},
      {"Bg/fine", false, "no image decoder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    BitmapSprites::SetDecoder(c.decoder ? std::make_unique<FakeDecoder>() : nullptr);
    engine::Log::Capture log;
    EXPECT_FALSE(FileUtils::LoadSpriteFromBytesResource(c.path).has_value());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    // Together with the line above, this means the one error also names the path.
    EXPECT_EQ(log.Count(engine::Log::Level::Error, c.path), 1);
    EXPECT_TRUE(log.Contains(c.error));
  }
  EXPECT_EQ(BitmapSprites::count(), 0);
}

} // namespace
