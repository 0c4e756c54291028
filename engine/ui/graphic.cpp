/*
 * Works out the colour an element is drawn with and whether it accepts a point, reading the canvas
 * groups and filters above it anew on each call. The point test runs from the element's own
 * switches to its rectangle, then the groups, and last the filters up the hierarchy; the first
 * refusal settles it.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_raycast_filter.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::InheritedAlpha(gameObject()); }

Color Graphic::DrawColor() const {
  Color c = color_;
  c.a = EffectiveAlpha();
  return c;
}

bool Graphic::TakesPoint(Vector2 screenPoint) const {
  if (IsDestroyed() || !isActiveAndEnabled() || !raycastTarget_) return false;
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || !UILayout::RectangleContainsScreenPoint(rt, screenPoint)) return false;
  if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
  // Filters on the element and its parents, up to the canvas that sorts it.
  for (const Transform* t = rt; t != nullptr; t = t->parent()) {
    GameObject* object = t->gameObject();
    for (Component* c : object->GetComponents<Component>()) {
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
      if (filter == nullptr || !c->isActiveAndEnabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint, nullptr)) return false;
    }
    const Canvas* canvas = object->GetComponent<Canvas>();
    // Tested after this object's filters, so those on the sorting canvas itself still have a say.
    // A nested canvas that does not override sorting lets the walk go on to its parents.
    if (canvas != nullptr && (canvas->isRootCanvas() || canvas->overrideSorting())) break;
  }
  return true;
}

} // namespace engine
