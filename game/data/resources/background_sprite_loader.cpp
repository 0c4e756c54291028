/*
 * Loads a background through QORV::FileUtils and keeps only the decoded sprite's path, passing a
 * failed load on as nullopt.
 */
#include "game/data/resources/background_sprite_loader.hpp"

#include "framework/misc/file_utils.hpp"

std::optional<std::string> LoadBackgroundSprite(const std::string& path) {
  std::optional<engine::BitmapSprite> sprite = QORV::FileUtils::LoadSpriteFromBytesResource(path);
  if (!sprite) return std::nullopt;
  return sprite->path;
}
