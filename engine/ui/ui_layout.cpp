/*
 * Works out where a UI element lies by walking its parent chain afresh on each query; nothing is
 * cached. SizeOf resolves sizes and FrameOf composes a 2D map from local units to canvas units,
 * both climbing until they meet a transform that carries a root canvas, which supplies the size
 * and the origin. The corner, rotation, scale and point queries are read off that map, and the
 * screen variants convert with the root canvas's scale factor. MoveToCanvasPoint alone writes to
 * an element.
 */
#include "engine/ui/ui_layout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {

// p -> (a x + c y + tx, b x + d y + ty)
struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The inner map is applied first, so a parent's frame goes on the left and the child's on the
  // right.
  Affine Then(const Affine& inner) const {  // this * inner
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  std::optional<Vector2> Invert(Vector2 p) const {
    float det = a * d - b * c;
    // A zero scale on either axis anywhere up the chain makes the determinant 0, and the division
    // below would give infinities or NaN.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    float x = p.x - tx;
    float y = p.y - ty;
    return Vector2{(d * x - c * y) / det, (a * y - b * x) / det};
  }
};

// The root canvas that t itself carries, if any.
const Canvas* OwnRootCanvas(const Transform* t) {
  const Canvas* c = t->gameObject()->GetComponent<Canvas>();
  return c != nullptr && c->isRootCanvas() ? c : nullptr;
}

// Anchors that are apart stretch the element with its parent: with a parent 800 wide, anchors at
// 0.25 and 0.75 and a size delta of 20, the width is 20 + 0.5 * 800 = 420. A parent without a
// rectangle counts as zero size, which leaves the size delta alone.
Vector2 SizeOf(const Transform* t) {
  const auto* rt = t->asRect();
  if (rt == nullptr) return Vector2::zero();
  if (const Canvas* c = OwnRootCanvas(t)) return c->canvasSize();
  Vector2 parentSize = t->parent() != nullptr ? SizeOf(t->parent()) : Vector2::zero();
  Vector2 stretch = rt->anchorMax() - rt->anchorMin();
  return {rt->sizeDelta().x + stretch.x * parentSize.x, rt->sizeDelta().y + stretch.y * parentSize.y};
}

// From t's local units (origin at its pivot) to canvas units.
Affine FrameOf(const Transform* t) {
  // The recursion ends here, and the canvas's own position, rotation and scale are not read. Its
  // pivot is placed so that the bottom-left corner falls on (0, 0): pivot 0.5 in a 1920 by 1080
  // canvas gives (960, 540).
  if (const Canvas* c = OwnRootCanvas(t)) {
    const auto* rt = t->asRect();
    Vector2 pivot = rt != nullptr ? rt->pivot() : Vector2::zero();
    Vector2 size = c->canvasSize();
    Affine frame;
    frame.tx = pivot.x * size.x;
    frame.ty = pivot.y * size.y;
    return frame;
  }

  const Transform* parent = t->parent();
  Vector2 pivotInParent = t->localPosition().xy();
  if (const auto* rt = t->asRect()) {
    Vector2 parentMin;
    Vector2 parentSize;
    if (const auto* prt = (parent != nullptr ? parent->asRect() : nullptr)) {
      parentSize = SizeOf(prt);
      parentMin = {-prt->pivot().x * parentSize.x, -prt->pivot().y * parentSize.y};
    }
    // Anchors at 0.2 and 0.6 with pivot 0.5 blend to 0.4. In a parent 100 wide whose own pivot is
    // 0.5, that point is at -50 + 40 = -10 from the parent's pivot, before the offsets are added.
    Vector2 anchor = rt->anchorMin() + Vector2{(rt->anchorMax().x - rt->anchorMin().x) * rt->pivot().x,
                                               (rt->anchorMax().y - rt->anchorMin().y) * rt->pivot().y};
    pivotInParent += parentMin + Vector2{anchor.x * parentSize.x, anchor.y * parentSize.y} + rt->anchoredPosition();
  }

  Vector3 scale = t->localScale();
  Quaternion q = t->localRotation();
  // The rotated, scaled axes become the columns of the map. Their z is dropped, so a tilt about x
  // or y shows as a shortened axis.
  Vector3 xAxis = q * Vector3{scale.x, 0.0f, 0.0f};
  Vector3 yAxis = q * Vector3{0.0f, scale.y, 0.0f};
  Affine local{xAxis.x, xAxis.y, yAxis.x, yAxis.y, pivotInParent.x, pivotInParent.y};
  return parent != nullptr ? FrameOf(parent).Then(local) : local;
}

} // namespace

// Later hits overwrite earlier ones, so the topmost canvas wins over nested ones. A null t gives
// nullptr.
Canvas* UILayout::RootCanvas(const Transform* t) {
  Canvas* root = nullptr;
  for (; t != nullptr; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  return root;
}

float UILayout::ScaleFactor(const Transform* t) {
  const Canvas* root = RootCanvas(t);
  return root != nullptr ? root->scaleFactor() : 1.0f;
}

// The origin is the pivot, so a width of 200 with pivot 0.25 runs from -50 to 150.
Rect UILayout::LocalRect(const RectTransform* rt) {
  Vector2 size = SizeOf(rt);
  return {-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
}

std::array<Vector2, 4> UILayout::WorldCorners(const RectTransform* rt) {
  Rect r = LocalRect(rt);
  Affine f = FrameOf(rt);
  return {f.Apply({r.xMin(), r.yMin()}), f.Apply({r.xMin(), r.yMax()}), f.Apply({r.xMax(), r.yMax()}),
          f.Apply({r.xMax(), r.yMin()})};
}

std::array<Vector2, 4> UILayout::ScreenCorners(const RectTransform* rt) {
  std::array<Vector2, 4> corners = WorldCorners(rt);
  float factor = ScaleFactor(rt);
  for (Vector2& p : corners) p *= factor;
  return corners;
}

namespace {

Rect Bounds(const std::array<Vector2, 4>& corners) {
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace

Rect UILayout::WorldRect(const RectTransform* rt) { return Bounds(WorldCorners(rt)); }

Rect UILayout::ScreenRect(const RectTransform* rt) { return Bounds(ScreenCorners(rt)); }

// This is the direction of the local x axis after the whole chain, between -180 and 180. A
// negative x scale therefore reads as a half turn.
float UILayout::ScreenRotation(const Transform* t) {
  Affine f = FrameOf(t);
  return std::atan2(f.b, f.a) * 180.0f / std::numbers::pi_v<float>;
}

// Column lengths are never negative, so a mirrored axis loses its sign here.
Vector2 UILayout::LossyScale(const Transform* t) {
  Affine f = FrameOf(t);
  return {std::hypot(f.a, f.b), std::hypot(f.c, f.d)};
}

Vector2 UILayout::LocalToCanvasPoint(const Transform* t, Vector2 local) { return FrameOf(t).Apply(local); }

// Works by difference, so anchors, pivot and local position need not be known. The gap is in
// canvas units but the anchored position is in the parent's: under an unrotated parent of scale 2,
// a pivot 10 units left of the target gains 5.
void UILayout::MoveToCanvasPoint(RectTransform* rect, Vector2 canvasPoint) {
  const Vector2 now = LocalToCanvasPoint(rect, Vector2::zero());
  const Vector2 unit = rect->parent() != nullptr ? LossyScale(rect->parent()) : Vector2::one();
  if (unit.x == 0.0f || unit.y == 0.0f) return;
  rect->SetAnchoredPosition(rect->anchoredPosition() +
                            Vector2{(canvasPoint.x - now.x) / unit.x, (canvasPoint.y - now.y) / unit.y});
}

std::optional<Vector2> UILayout::CanvasToLocalPoint(const Transform* t, Vector2 canvasPoint) {
  return FrameOf(t).Invert(canvasPoint);
}

// Writes localPoint only on success; a null localPoint just asks whether the conversion works.
bool UILayout::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                  const Camera* camera, Vector2* localPoint) {
  (void)camera;
  std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rt, screenPoint);
  if (!local) return false;
  if (localPoint != nullptr) *localPoint = *local;
  return true;
}

std::optional<Vector2> UILayout::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint) {
  // Pixels become canvas units before the frame is inverted: at factor 2, pixel 300 is canvas unit
  // 150.
  return CanvasToLocalPoint(rt, screenPoint / ScaleFactor(rt));
}

// Testing in local units follows a rotated element's true outline, which the bounds from
// ScreenRect would overstate.
bool UILayout::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint) {
  std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rt, screenPoint);
  return local.has_value() && LocalRect(rt).Contains(*local);
}

} // namespace engine
