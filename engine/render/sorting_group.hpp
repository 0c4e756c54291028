#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Renderer;

// Makes every renderer on its object and below draw at the group's order, so a bubble and
// its parts move through the draw order together.
class SortingGroup final : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The active and enabled groups, in creation order.
  static std::vector<SortingGroup*> AllEnabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
};

// The enabled groups' orders by the object they sit on, to look many renderers up at once.
using SortingGroupOrders = std::unordered_map<const GameObject*, int>;
SortingGroupOrders EnabledSortingGroupOrders();

// The order a renderer draws at: that of the nearest enabled SortingGroup on its object or
// above it (an inner group wins over an outer one), else the renderer's own.
int EffectiveSortingOrder(const Renderer& renderer, const SortingGroupOrders& groups);
int EffectiveSortingOrder(const Renderer& renderer);

// The backend's draw order: effective order first, then the renderer's own order (which ranks
// the parts inside one group). Equal on both: neither is before the other, so a stable sort
// keeps the hierarchy order.
bool DrawsBefore(const Renderer& a, const Renderer& b);

} // namespace engine
