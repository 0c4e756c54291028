/*
 * Ors together one bit per known layer name, shifting an unsigned 1 so bit 31 works too.
 */
#include "engine/physics2d/layer_mask.hpp"

namespace engine {

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = Layers::NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

} // namespace engine
