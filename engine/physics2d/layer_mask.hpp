#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics2d/layers.hpp"

namespace engine {

// A set of layers as bits: bit n stands for layer n. Converts to and from a plain int, which is
// what the queries take.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: implicit, masks are passed as ints
  constexpr operator int() const { return value; }  // NOLINT: implicit, as above

  static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
  static const std::string& LayerToName(int layer) { return Layers::LayerToName(layer); }

  // The mask of the named layers; names no layer has add nothing.
  template <class... Names>
  static int GetMask(const Names&... names) {
    return MaskOf({std::string_view(names)...});
  }
  static int MaskOf(std::initializer_list<std::string_view> names);

  // Whether the mask holds the layer; a layer outside 0..31 is in no mask.
  static constexpr bool Contains(int mask, int layer) {
    return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
  }
};

} // namespace engine
