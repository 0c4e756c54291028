#include "engine/render/sprites.hpp"

#include <map>
#include <utility>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

using SizeTable = std::map<std::string, Vector2, std::less<>>;

SizeTable& Table() { return ProcessStatic<Sprites, SizeTable>(); }

} // namespace

Vector2 Sprites::Size(std::string_view path) {
  const SizeTable& table = Table();
  auto it = table.find(path);
  return it == table.end() ? Vector2::one() : it->second;
}

void Sprites::SetSize(std::string path, Vector2 size) { Table()[std::move(path)] = size; }

} // namespace engine
