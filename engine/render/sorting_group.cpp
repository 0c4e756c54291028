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

std::vector<SortingGroup*> SortingGroup::AllEnabled() {
  std::vector<SortingGroup*> out;
  for (const Ref<SortingGroup>& ref : Enabled().Snapshot()) {
    if (SortingGroup* group = ref.Get()) out.push_back(group);
  }
  return out;
}

void SortingGroup::OnEnable() { Enabled().Add(this); }

void SortingGroup::OnDisable() { Enabled().Remove(this); }

int EffectiveSortingOrder(const Renderer& renderer) {
  for (const Transform* t = renderer.transform(); t != nullptr; t = t->parent()) {
    const SortingGroup* group = t->gameObject()->GetComponent<SortingGroup>();
    if (group != nullptr && group->enabled()) return group->sortingOrder();
  }
  return renderer.sortingOrder();
}

bool DrawsBefore(const Renderer& a, const Renderer& b) {
  int orderA = EffectiveSortingOrder(a);
  int orderB = EffectiveSortingOrder(b);
  if (orderA != orderB) return orderA < orderB;
  return a.sortingOrder() < b.sortingOrder();
}

} // namespace engine
