/*
 * Keeps two process-wide tables: sizes by path, and paths added without a size. Size reads only
 * the first and falls back to 1 x 1, while Has accepts a path found in either.
 */
#include "engine/render/sprites.hpp"

#include <map>
#include <set>
#include <utility>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

using SizeTable = std::map<std::string, Vector2, std::less<>>;

SizeTable& Table() { return ProcessStatic<Sprites, SizeTable>(); }

// Serves only as a type to name the set of added paths by, as Sprites does for the size table.
struct AddedTag {};

std::set<std::string, std::less<>>& Added() { return ProcessStatic<AddedTag, std::set<std::string, std::less<>>>(); }

} // namespace

Vector2 Sprites::Size(std::string_view path) {
  const SizeTable& table = Table();
  auto it = table.find(path);
  return it == table.end() ? Vector2::one() : it->second;
}

void Sprites::SetSize(std::string path, Vector2 size) { Table()[std::move(path)] = size; }

void Sprites::Add(std::string path) { Added().insert(std::move(path)); }

bool Sprites::Has(std::string_view path) { return Added().contains(path) || Table().contains(path); }

} // namespace engine
