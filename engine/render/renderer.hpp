#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

// What every drawn thing shares: its material and its order among the others. Whether it
// draws at all is the component's enabled flag. The backend reads renderers; they draw
// nothing themselves.
class Renderer : public Component {
 public:
  // The active and enabled renderers, in creation order: what a picture draws, found without
  // walking every component of the scene each frame.
  static std::vector<Renderer*> AllEnabled();

  const Material& material() const { return material_; }
  Material& material() { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }

  // Higher draws later (on top). A SortingGroup above the renderer overrides it; see
  // EffectiveSortingOrder.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  Renderer() = default;
  // Keep the list of enabled renderers; a subclass that overrides these calls them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Material material_;
  int sortingOrder_ = 0;
};

} // namespace engine
