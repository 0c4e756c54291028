/*
 * Answers what the canvas groups on an object and above it add up to. One upward walk visits the
 * enabled groups and hands each to a callback: the alpha query multiplies through all of them,
 * while the two switch queries stop at the first group that says no. Without groups the answers
 * are 1 and true.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

// Calls fn on every counted group from the object upwards; fn returns false to stop.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn&& fn) {
  for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!fn(*group)) return;
      // Only noted here, so the remaining groups on the same object still count before the walk
      // ends.
      if (group->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

} // namespace

float CanvasGroup::InheritedAlpha(const GameObject* object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.blocksRaycasts();
    return allowed;
  });
  return allowed;
}

} // namespace engine
