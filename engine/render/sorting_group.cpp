/*
 * Works out the order a renderer draws at from the enabled groups. Groups join and leave a shared
 * list as they are enabled and disabled; a map made from that list is then searched from the
 * renderer's own object up through its parents.
 */
#include "engine/render/sorting_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/enabled_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

EnabledList<SortingGroup>& Enabled() { return ProcessStatic<SortingGroup, EnabledList<SortingGroup>>(); }

} // namespace

std::vector<SortingGroup*> SortingGroup::AllEnabled() { return Enabled().Live(); }

void SortingGroup::OnEnable() { Enabled().Add(this); }

void SortingGroup::OnDisable() { Enabled().Remove(this); }

SortingGroupOrders EnabledSortingGroupOrders() {
  SortingGroupOrders orders;
  // emplace keeps an existing entry, so of two groups on one object the one listed first decides.
  for (const SortingGroup* group : SortingGroup::AllEnabled()) orders.emplace(group->gameObject(), group->sortingOrder());
  return orders;
}

int EffectiveSortingOrder(const Renderer& renderer, const SortingGroupOrders& groups) {
  if (!groups.empty()) {
    for (const Transform* t = renderer.transform(); t != nullptr; t = t->parent()) {
      if (auto it = groups.find(t->gameObject()); it != groups.end()) return it->second;
    }
  }
  return renderer.sortingOrder();
}

// Builds the whole map for a single lookup, so code that handles many renderers should build it
// once and pass it in.
int EffectiveSortingOrder(const Renderer& renderer) { return EffectiveSortingOrder(renderer, EnabledSortingGroupOrders()); }

bool DrawsBefore(const Renderer& a, const Renderer& b) {
  const SortingGroupOrders groups = EnabledSortingGroupOrders();
  int orderA = EffectiveSortingOrder(a, groups);
  int orderB = EffectiveSortingOrder(b, groups);
  if (orderA != orderB) return orderA < orderB;
  // Parts with own orders 1 and 2 under a group of order 5 tie at 5, and 1 < 2 then decides.
  return a.sortingOrder() < b.sortingOrder();
}

} // namespace engine
