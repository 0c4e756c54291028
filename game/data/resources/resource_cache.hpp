#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/prefab.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The loaded templates and sprites (sprites are names, as the engine draws them) of one
// generation's loader, by full resource path, for the whole run. A path that held nothing is
// kept as missing: it reports one error line when first found missing and answers missing
// again after that without another look.
class ResourceCache final {
 public:
  using Entry = std::variant<std::monostate, engine::Prefab, std::string>;
  using SpriteLoader = std::function<std::optional<std::string>(const std::string& path)>;

  // The copy of the cached or newly loaded template, under birthParent; nullptr when missing.
  engine::GameObject* LoadBubble(const std::string& path, engine::Transform* birthParent);
  // The sprite under path, loaded once by load; nullopt when missing. loadReportsMisses: load
  // writes its own error line for a miss, so the cache adds none.
  std::optional<std::string> LoadSprite(const std::string& path, const SpriteLoader& load,
                                        bool loadReportsMisses = false);

  // True with the cached object when the cache holds one of type T under key.
  template <class T>
  bool tryGetResources(const std::string& key, T& result) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    const T* held = std::get_if<T>(&it->second);
    if (held == nullptr) return false;
    result = *held;
    return true;
  }
  // Whether the path was looked up and held nothing.
  bool IsMissing(const std::string& path) const;
  std::size_t size() const { return entries_.size(); }

  // The sprite under path when the game has one (engine::Sprites::Has); nullopt otherwise.
  static std::optional<std::string> ShippedSprite(const std::string& path);
  // The same without the cache, for loaders that look every time: a miss writes the error
  // line a cached miss writes once.
  static std::optional<std::string> LoadUncachedSprite(const std::string& path);

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};
