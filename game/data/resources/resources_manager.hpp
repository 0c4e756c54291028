#pragma once

#include <optional>
#include <string>

#include "game/data/constants/game_enums.hpp"
#include "game/data/resources/resource_cache.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Test_Version {

// The second generation's loader of bubble templates and sprites by path, cached by path for
// the whole run. Sprites are sprite names; nullopt means nothing was found. Main thread only.
class _ResourcesManager final {
 public:
  _ResourcesManager() = delete;

  static constexpr const char* bubblePath = "Prefabs/Bubbles";
  static constexpr const char* bubbleSpritePath = "Sprites/Bubbles";
  static constexpr const char* markSpritePath = "Sprites/Marks";
  static constexpr const char* chapterSpritePath = "Sprites";
  static constexpr const char* BG_SPTITE_PATH = "Sprites/BackGround";
  // The four arrow types share one template.
  static constexpr const char* ARROW_TEMPLATE_NAME = "arrow";

  // A new copy of the type's template under birthParent (nullptr: a root object); nullptr
  // when no template is registered under the path.
  static engine::GameObject* LoadBubble(BubbleType bubbleType, engine::Transform* birthParent);
  static std::optional<std::string> LoadBubbleSprite(const std::string& bubbleType);
  static std::optional<std::string> LoadMarkSprite(const std::string& bubbleColor);
  // Not cached: "Sprites/chapter<n>" looked up, and a miss reported, on every call.
  static std::optional<std::string> LoadChapterSprite(int chapterIdx);
  // Decoded from the image bytes under the path.
  static std::optional<std::string> LoadBgSprite(const std::string& bgFileName);

  // The template path of a type: "Prefabs/Bubbles/<name>", an empty name for unlisted types.
  static std::string BubbleTemplatePath(BubbleType bubbleType);

  template <class T>
  static bool tryGetResources(const std::string& key, T& result) {
    return resourceInfo().tryGetResources(key, result);
  }
  static const ResourceCache& resourceInfo();
};

} // namespace Test_Version
