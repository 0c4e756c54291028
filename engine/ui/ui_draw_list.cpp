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

void FindDrawRoots(GameObject* object, std::vector<Canvas*>& roots) {
  if (object->IsDestroyed() || !object->activeInHierarchy()) return;
  Canvas* c = object->GetComponent<Canvas>();
  if (c != nullptr && c->enabled() && DrawsOnItsOwn(c)) roots.push_back(c);
  for (Transform* child : object->transform()->children()) FindDrawRoots(child->gameObject(), roots);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin());
  float y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax());
  float y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct Walker {
  const Canvas* root;
  int order;
  std::vector<UIDrawItem>& out;

  void Visit(GameObject* object, bool clipped, Rect clip) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) return;
    if (const Canvas* c = object->GetComponent<Canvas>(); c != nullptr && c != root) {
      if (!c->enabled() || c->overrideSorting()) return;  // hidden, or drawn as its own root
    }
    for (Graphic* g : object->GetComponents<Graphic>()) {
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
      item.pixelsPerUnit = UILayout::LossyScale(rt).y * UILayout::ScaleFactor(rt);
      item.color = g->DrawColor();
      item.clipped = clipped;
      item.clipRect = clip;
      out.push_back(item);
    }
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
  std::vector<Canvas*> roots;
  for (Scene* scene : World::Get().loadedScenes()) {
    for (GameObject* object : scene->GetRootGameObjects()) FindDrawRoots(object, roots);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
  std::vector<UIDrawItem> items;
  for (Canvas* root : roots) {
    root->SyncRect();
    Walker{root, root->renderOrder(), items}.Visit(root->gameObject(), false, Rect{});
  }
  return items;
}

} // namespace engine
