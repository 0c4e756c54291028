/*
 * Keeps the process-wide table that maps layer numbers to names and back. Slots 0, 2 and 5 start
 * out named and the rest empty; Define overwrites a slot and Reset restores the starting table.
 */
#include "engine/physics2d/layers.hpp"

#include <array>
#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

struct LayerNames {
  std::array<std::string, Layers::kCount> names;
  LayerNames() {
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    names[5] = "UI";
  }
};

struct LayersTag {};

LayerNames& Names() { return ProcessStatic<LayersTag, LayerNames>(); }

} // namespace

void Layers::Define(int index, std::string name) {
  if (index < 0 || index >= kCount) {
    Log::Error("Layer index " + std::to_string(index) + " is outside 0.." + std::to_string(kCount - 1) +
               " (name '" + name + "')");
    return;
  }
  Names().names[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names().names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // If two slots share a name, the lowest number wins.
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  // Static, so the reference returned for a bad index stays valid.
  static const std::string kNone;
  if (index < 0 || index >= kCount) return kNone;
  return Names().names[static_cast<std::size_t>(index)];
}

void Layers::Reset() { Names() = LayerNames{}; }

} // namespace engine
