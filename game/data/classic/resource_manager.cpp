/*
 * Turns bubble types, colour names and file names into resource paths and fetches them through one
 * shared ResourceCache. Each loader adds its own folder, so callers pass bare names. Chapter
 * pictures are the exception: they go round the cache and are looked up afresh each time.
 */
#include "game/data/classic/resource_manager.hpp"

#include <cstddef>

#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"
#include "game/data/classic/game_constant.hpp"
#include "game/data/resources/background_sprite_loader.hpp"

namespace {

// An empty type that serves only as the key for this file's ProcessStatic instance.
struct CacheTag {};

ResourceCache& Cache() { return engine::ProcessStatic<CacheTag, ResourceCache>(); }

std::string Join(const char* folder, const std::string& name) { return std::string(folder) + "/" + name; }

} // namespace

engine::GameObject* ResourceManager::LoadBubble(EnumConstant::BubbleType bubbleType, engine::Transform* birthParent) {
  // A negative type becomes a huge unsigned number, so the single upper-bound check below rejects
  // both ends before the array is read.
  const auto index = static_cast<std::size_t>(bubbleType);
  if (index >= GameConstant::BubbleType.size()) {
    engine::Log::Error("no bubble template for type " + std::to_string(static_cast<int>(bubbleType)));
    return nullptr;
  }
  return Cache().LoadBubble(Join(bubblePath, GameConstant::BubbleType[index]), birthParent);
}

std::optional<std::string> ResourceManager::LoadBubbleSprite(const std::string& bubbleType) {
  return Cache().LoadSprite(Join(bubbleSpritePath, bubbleType), ResourceCache::ShippedSprite);
}

std::optional<std::string> ResourceManager::LoadMarkSprite(const std::string& bubbleColor) {
  const std::string path = Join(markSpritePath, bubbleColor);
  engine::Log::Info(path);
  return Cache().LoadSprite(path, ResourceCache::ShippedSprite);
}

std::optional<std::string> ResourceManager::LoadChapterSprite(int chapterIdx) {
  return ResourceCache::LoadUncachedSprite(std::string(chapterSpritePath) + "/chapter" + std::to_string(chapterIdx));
}

std::optional<std::string> ResourceManager::LoadBgSprite(const std::string& bgFileName) {
  // Backgrounds use their own loader function in place of ShippedSprite, but share the cache with
  // the other sprites.
  return Cache().LoadSprite(Join(BG_SPTITE_PATH, bgFileName), LoadBackgroundSprite, true);
}

// The const reference lets tryGetResources read the cache without exposing it to changes.
const ResourceCache& ResourceManager::resourceInfo() { return Cache(); }
