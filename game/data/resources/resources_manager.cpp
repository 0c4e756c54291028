/*
 * Turns bubble types, sprite names and chapter numbers into resource paths and loads what lies
 * there. Bubble, mark and background loads go through one shared ResourceCache keyed by the full
 * path, so equal names in different folders do not collide; chapter sprites bypass it. The
 * header's tryGetResources reads the same cache, so its key must be a full path such as
 * "Prefabs/Bubbles/arrow".
 */
#include "game/data/resources/resources_manager.hpp"

#include <cstddef>

#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/resources/background_sprite_loader.hpp"

namespace Test_Version {
namespace {

struct CacheTag {};

ResourceCache& Cache() { return engine::ProcessStatic<CacheTag, ResourceCache>(); }

std::string Join(const char* folder, const std::string& name) { return std::string(folder) + "/" + name; }

} // namespace

std::string _ResourcesManager::BubbleTemplatePath(BubbleType bubbleType) {
  switch (bubbleType) {
    case BubbleType::ArrowLeft:
    case BubbleType::ArrowUpperLeft:
    case BubbleType::ArrowUpperRight:
    case BubbleType::ArrowRight:
      return Join(bubblePath, ARROW_TEMPLATE_NAME);
    default:
      break;
  }
  // The type is the index into the name table. A negative value would become a huge size_t and
  // fail the same bounds test, and a null slot in the table yields "Prefabs/Bubbles/".
  const auto index = static_cast<std::size_t>(bubbleType);
  const char* name = index < _BubbleConstants::BubbleTypes.size() ? _BubbleConstants::BubbleTypes[index] : nullptr;
  return Join(bubblePath, name == nullptr ? "" : name);
}

engine::GameObject* _ResourcesManager::LoadBubble(BubbleType bubbleType, engine::Transform* birthParent) {
  // Checked before the path is built, so a type outside the table logs its number and leaves no
  // entry in the cache.
  if (static_cast<std::size_t>(bubbleType) >= _BubbleConstants::BubbleTypes.size()) {
    engine::Log::Error("no bubble template for type " + std::to_string(static_cast<int>(bubbleType)));
    return nullptr;
  }
  return Cache().LoadBubble(BubbleTemplatePath(bubbleType), birthParent);
}

std::optional<std::string> _ResourcesManager::LoadBubbleSprite(const std::string& bubbleType) {
  return Cache().LoadSprite(Join(bubbleSpritePath, bubbleType), ResourceCache::ShippedSprite);
}

std::optional<std::string> _ResourcesManager::LoadMarkSprite(const std::string& bubbleColor) {
  return Cache().LoadSprite(Join(markSpritePath, bubbleColor), ResourceCache::ShippedSprite);
}

std::optional<std::string> _ResourcesManager::LoadChapterSprite(int chapterIdx) {
  return ResourceCache::LoadUncachedSprite(std::string(chapterSpritePath) + "/chapter" + std::to_string(chapterIdx));
}

std::optional<std::string> _ResourcesManager::LoadBgSprite(const std::string& bgFileName) {
  // The last argument is true because the background loader logs its own failures; with false each
  // first miss would be reported twice.
  return Cache().LoadSprite(Join(BG_SPTITE_PATH, bgFileName), LoadBackgroundSprite, true);
}

const ResourceCache& _ResourcesManager::resourceInfo() { return Cache(); }

} // namespace Test_Version
