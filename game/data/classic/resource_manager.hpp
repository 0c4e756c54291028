#pragma once

#include <optional>
#include <string>

#include "game/data/classic/enum_constant.hpp"
#include "game/data/resources/resource_cache.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The first generation's loader of bubble templates and sprites by path, cached by path for
// the whole run; its chapter pictures also serve the second generation's gallery. Sprites are
// sprite names; nullopt means nothing was found. Main thread only.
class ResourceManager final {
 public:
  ResourceManager() = delete;

  static constexpr const char* bubblePath = "Prefabs/Bubbles";
  static constexpr const char* bubbleSpritePath = "Sprites/Bubbles";
  static constexpr const char* markSpritePath = "Sprites/Marks";
  static constexpr const char* chapterSpritePath = "Sprites";
  static constexpr const char* BG_SPTITE_PATH = "Sprites/BackGround";

  static engine::GameObject* LoadBubble(EnumConstant::BubbleType bubbleType, engine::Transform* birthParent);
  static std::optional<std::string> LoadBubbleSprite(const std::string& bubbleType);
  // Logs the path on every call, cached or not.
  static std::optional<std::string> LoadMarkSprite(const std::string& bubbleColor);
  // Not cached: "Sprites/chapter<n>" looked up, and a miss reported, on every call.
  static std::optional<std::string> LoadChapterSprite(int chapterIdx);
  static std::optional<std::string> LoadBgSprite(const std::string& bgFileName);

  template <class T>
  static bool tryGetResources(const std::string& key, T& result) {
    return resourceInfo().tryGetResources(key, result);
  }
  static const ResourceCache& resourceInfo();
};
