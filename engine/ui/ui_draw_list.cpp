/*
 * Builds the flat list of graphics to draw, one canvas after another. Collect gathers the canvases
 * that draw on their own, orders them, brings each one's rectangle up to date and sends a Walker
 * down its hierarchy. A nested canvas with its own sorting is left out of the surrounding walk
 * because it is a root itself; other enabled nested canvases add their graphics to the root above.
 * The clip is passed down by value, so a mask affects its descendants but not its siblings.
 */
#include "engine/ui/ui_draw_list.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

bool DrawsOnItsOwn(const Canvas* c) { return c->isRootCanvas() || c->overrideSorting(); }

// Where an object stands in a walk of the loaded scenes, parents before children: the
// scene's place, then the sibling index at each level from the root down.
std::vector<int> HierarchyPlace(const GameObject* object, const std::vector<Scene*>& scenes) {
  std::vector<int> place;
  const Transform* t = object->transform();
  for (; t->parent() != nullptr; t = t->parent()) place.push_back(t->GetSiblingIndex());
  // The loop stops at the topmost transform, whose own index is still needed.
  place.push_back(t->GetSiblingIndex());
  auto scene = std::find(scenes.begin(), scenes.end(), object->scene());
  place.push_back(scene == scenes.end() ? -1 : static_cast<int>(scene - scenes.begin()));
  // Gathered from the object upwards, then turned round: the third child of the second root object
  // in the first scene gives {0, 1, 2}. Vectors compare element by element and a prefix sorts
  // first, so parents come before children.
  std::reverse(place.begin(), place.end());
  return place;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin());
  float y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax());
  float y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give an empty one instead of a negative size: 0..10 and 20..30
  // become 20..20.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct Walker {
  const Canvas* root;
  int order;
  std::vector<UIDrawItem>& out;

  void Visit(GameObject* object, bool clipped, Rect clip) {
    // Returning here leaves out the whole subtree, not just this object.
    if (object->IsDestroyed() || !object->activeInHierarchy()) return;
    // The root is exempt, since it may override sorting itself and would end its own walk.
    if (const Canvas* c = object->GetComponent<Canvas>(); c != nullptr && c != root) {
      if (!c->enabled() || c->overrideSorting()) return;  // hidden, or drawn as its own root
    }
    for (Graphic* g : object->GetComponents<Graphic>()) {
      // A disabled graphic is skipped alone; the object's children are still visited.
      if (!g->isActiveAndEnabled()) continue;
      RectTransform* rt = g->rectTransform();
      if (rt == nullptr) continue;
      UIDrawItem item;
      item.graphic = g;
      item.canvas = root;
      item.sortingOrder = order;
      item.corners = UILayout::ScreenCorners(rt);
      item.screenRect = UILayout::ScreenRect(rt);
      item.rotation = UILayout::ScreenRotation(rt);
      // Pixels for one local unit, taken from the vertical scale: a scale of 0.5 on a canvas with
      // factor 2 gives 1.
      item.pixelsPerUnit = UILayout::LossyScale(rt).y * UILayout::ScaleFactor(rt);
      item.color = g->DrawColor();
      item.clipped = clipped;
      item.clipRect = clip;
      out.push_back(item);
    }
    // Handled after the object's own graphics, which therefore keep the outer clip; nested masks
    // narrow it further for the children.
    if (const auto* mask = object->GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
      if (const RectTransform* rt = object->rectTransform()) {
        Rect own = UILayout::ScreenRect(rt);
        clip = clipped ? Intersect(clip, own) : own;
        clipped = true;
      }
    }
    for (Transform* child : object->transform()->children()) Visit(child->gameObject(), clipped, clip);
  }
};

} // namespace

std::vector<UIDrawItem> UIDrawList::Collect() {
  // The canvases that draw on their own, in the order a walk of the scenes meets them, then
  // by their order; the enabled list spares walking every object of the scene.
  const std::vector<Scene*> scenes = World::Get().loadedScenes();
  struct Root {
    std::vector<int> place;
    Canvas* canvas;
  };
  std::vector<Root> found;
  for (Canvas* c : Canvas::AllEnabled()) {
    GameObject* object = c->gameObject();
    if (object->IsDestroyed() || !object->activeInHierarchy() || !c->enabled() || !DrawsOnItsOwn(c)) continue;
    std::vector<int> place = HierarchyPlace(object, scenes);
    // The scene's place comes first in the vector, and -1 marks a scene not in the list.
    if (place.front() < 0) continue;  // not in a loaded scene
    found.push_back({std::move(place), c});
  }
  std::sort(found.begin(), found.end(), [](const Root& a, const Root& b) { return a.place < b.place; });
  std::vector<Canvas*> roots;
  roots.reserve(found.size());
  for (const Root& root : found) roots.push_back(root.canvas);
  // Must be stable, so canvases with equal order keep the hierarchy order of the sort above.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
  std::vector<UIDrawItem> items;
  for (Canvas* root : roots) {
    // Done before the walk, which reads the screen rectangles of everything below this canvas.
    root->SyncRect();
    Walker{root, root->renderOrder(), items}.Visit(root->gameObject(), false, Rect{});
  }
  return items;
}

} // namespace engine
