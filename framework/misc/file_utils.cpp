/*
 * Loads a resource's raw bytes and decodes them into a sprite; a missing resource is logged here,
 * while the decoder's own result is passed back unchanged.
 */
#include "framework/misc/file_utils.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"

namespace QORV {

std::optional<engine::BitmapSprite> FileUtils::LoadSpriteFromBytesResource(std::string_view path) {
  const std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(path);
  if (!bytes) {
    engine::Log::Error("Can't make a sprite of '" + std::string(path) + "': no bytes resource there");
    return std::nullopt;
  }
  return engine::BitmapSprites::Decode(*bytes, path);
}

} // namespace QORV
