/*
 * Looks up prefabs and sprites by path and remembers hits and misses alike in one map. An entry
 * left as std::monostate marks a miss; both load methods store it, so later calls skip the lookup
 * and the error line. Prefabs and sprites share the keys: a path first cached as one kind gives
 * the other kind's loader an empty answer, with no report.
 */
#include "game/data/resources/resource_cache.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprites.hpp"
#include "engine/util/log.hpp"

namespace {

void ReportMissing(const std::string& path) { engine::Log::Error("resource not found: " + path); }

} // namespace

engine::GameObject* ResourceCache::LoadBubble(const std::string& path, engine::Transform* birthParent) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    Entry entry;
    if (engine::Prefabs::Has(path)) {
      entry = engine::Prefabs::Load(path);
    } else {
      ReportMissing(path);
    }
    it = entries_.emplace(path, std::move(entry)).first;
  }
  const auto* prefab = std::get_if<engine::Prefab>(&it->second);
  if (prefab == nullptr) return nullptr;
  return engine::Instantiate(*prefab, birthParent);
}

std::optional<std::string> ResourceCache::LoadSprite(const std::string& path, const SpriteLoader& load,
                                                     bool loadReportsMisses) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    Entry entry;
    if (std::optional<std::string> sprite = load(path)) {
      entry = std::move(*sprite);
    } else if (!loadReportsMisses) {
      ReportMissing(path);
    }
    it = entries_.emplace(path, std::move(entry)).first;
  }
  if (const auto* sprite = std::get_if<std::string>(&it->second)) return *sprite;
  return std::nullopt;
}

// False covers two cases, a path that holds something and a path nobody has asked for yet, so it
// does not prove that the resource exists.
bool ResourceCache::IsMissing(const std::string& path) const {
  auto it = entries_.find(path);
  return it != entries_.end() && std::holds_alternative<std::monostate>(it->second);
}

std::optional<std::string> ResourceCache::ShippedSprite(const std::string& path) {
  if (!engine::Sprites::Has(path)) return std::nullopt;
  return path;
}

std::optional<std::string> ResourceCache::LoadUncachedSprite(const std::string& path) {
  std::optional<std::string> sprite = ShippedSprite(path);
  if (!sprite) ReportMissing(path);
  return sprite;
}
