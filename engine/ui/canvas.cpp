/*
 * Resolves scale and sorting for nested canvases by walking up the parents, and keeps a root
 * canvas's RectTransform as large as the screen divided by its scale. Scale questions go to the
 * topmost canvas, where an enabled scaler outranks the stored factor, while sorting stops at the
 * first canvas that overrides it. Enabling a canvas puts it in a process-wide list that AllEnabled
 * reads, and disabling takes it out.
 */
#include "engine/ui/canvas.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/enabled_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler != nullptr && scaler->enabled()) return scaler->ComputeScaleFactor();
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // The negated test refuses NaN as well as zero and negatives, since canvasSize divides by this
  // value.
  if (!(factor > 0.0f)) {
    Log::Error("Canvas scale factor must be above 0, got " + std::to_string(factor));
    return;
  }
  scaleFactor_ = factor;
}

namespace {

EnabledList<Canvas>& Enabled() { return ProcessStatic<Canvas, EnabledList<Canvas>>(); }

} // namespace

std::vector<Canvas*> Canvas::AllEnabled() { return Enabled().Live(); }

void Canvas::OnEnable() {
  Enabled().Add(this);
  SyncRect();
}

void Canvas::OnDisable() { Enabled().Remove(this); }

bool Canvas::isRootCanvas() const {
  Transform* parent = transform()->parent();
  return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    // Overwritten at each canvas met, so the topmost one wins, not the nearest.
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  return root;
}

int Canvas::renderOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // Not being a root guarantees both a parent and a canvas to find there.
  return transform()->parent()->gameObject()->GetComponentInParent<Canvas>()->renderOrder();
}

Rect Canvas::pixelRect() const {
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::canvasSize() const {
  float factor = scaleFactor();
  return {static_cast<float>(Screen::width()) / factor, static_cast<float>(Screen::height()) / factor};
}

void Canvas::SyncRect() {
  if (!isRootCanvas()) return;
  auto* rt = gameObject()->rectTransform();
  if (rt == nullptr) return;
  Vector2 size = canvasSize();
  // With both anchors on one point the size delta is the whole size. A 1080 by 1920 canvas with
  // its pivot at 0.5, 0.5 is placed at 540, 960, which puts its corner at 0, 0.
  rt->SetAnchorMin({0.0f, 0.0f});
  rt->SetAnchorMax({0.0f, 0.0f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({size.x * rt->pivot().x, size.y * rt->pivot().y});
}

} // namespace engine
