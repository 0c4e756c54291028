/*
 * Turns drags and normalised positions into changes of the content's anchored position. Measuring
 * and clamping work in the viewport's local units, and MoveContent converts the resulting move to
 * the units of the content's parent. OnBeginDrag records where pointer and content started, and
 * OnDrag rebuilds the position from that record and clamps it. LateUpdate clamps while no drag is
 * running, which catches content or a viewport that was resized or moved elsewhere.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

float MinOf(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

} // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return gameObject()->rectTransform();
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* content = content_.Get();
  RectTransform* view = ViewRect();
  if (content == nullptr || view == nullptr) return {};
  Vector2 lo;
  Vector2 hi;
  bool first = true;
  // The box around all the converted corners is taken, so content turned relative to the viewport
  // is measured by its full extent.
  for (Vector2 corner : UILayout::WorldCorners(content)) {
    std::optional<Vector2> local = UILayout::CanvasToLocalPoint(view, corner);
    if (!local) return {};
    lo = first ? *local : Vector2{std::min(lo.x, local->x), std::min(lo.y, local->y)};
    hi = first ? *local : Vector2{std::max(hi.x, local->x), std::max(hi.y, local->y)};
    first = false;
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

float ScrollRect::NormalizedOn(int axis) const {
  RectTransform* view = ViewRect();
  if (content_.Get() == nullptr || view == nullptr) return 0.0f;
  Rect contentBounds = ContentBounds();
  Rect viewBounds = UILayout::LocalRect(view);
  float hidden = SizeOf(contentBounds, axis) - SizeOf(viewBounds, axis);
  float gap = MinOf(viewBounds, axis) - MinOf(contentBounds, axis);
  // Content that fits has no hidden length to divide by, so it reads 1 when it starts before the
  // viewport's lower edge on this axis and 0 otherwise.
  if (hidden <= 0.0f) return gap > 0.0f ? 1.0f : 0.0f;
  // Content from -200 to 200 in a viewport from -100 to 100 hides 200 with a gap of 100, which
  // reads 0.5.
  return gap / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
  RectTransform* view = ViewRect();
  if (content_.Get() == nullptr || view == nullptr) return;
  Rect contentBounds = ContentBounds();
  Rect viewBounds = UILayout::LocalRect(view);
  float hidden = SizeOf(contentBounds, axis) - SizeOf(viewBounds, axis);
  if (hidden <= 0.0f) return;
  // The inverse of NormalizedOn: with that content and viewport, 0.25 wants the minimum at -150, a
  // move of 50. The value is not limited to 0..1 here; on an enabled axis a later Clamp pulls the
  // content back unless movement is unrestricted.
  float wantedMin = MinOf(viewBounds, axis) - value * hidden;
  float move = wantedMin - MinOf(contentBounds, axis);
  // Setting the position it already has raises no event.
  if (std::abs(move) < 1e-6f) return;
  MoveContent(axis == 0 ? Vector2{move, 0.0f} : Vector2{0.0f, move});
  onValueChanged.Raise(normalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }

float ScrollRect::viewportHeight() const {
  RectTransform* view = ViewRect();
  return view != nullptr ? UILayout::LocalRect(view).height : 0.0f;
}

Vector2 ScrollRect::contentSize() const { return ContentBounds().size(); }

void ScrollRect::MoveContent(Vector2 viewDelta) {
  RectTransform* content = content_.Get();
  RectTransform* view = ViewRect();
  if (content == nullptr || view == nullptr) return;
  // The content's anchored position is in its parent's units, which may differ from the
  // viewport's.
  Vector2 delta = viewDelta;
  if (Transform* parent = content->parent(); parent != nullptr && parent != view) {
    // Two points are converted and subtracted so that the offset between the two origins cancels
    // out and only the change of scale and direction is left.
    std::optional<Vector2> a = UILayout::CanvasToLocalPoint(parent, UILayout::LocalToCanvasPoint(view, {}));
    std::optional<Vector2> b = UILayout::CanvasToLocalPoint(parent, UILayout::LocalToCanvasPoint(view, viewDelta));
    if (!a || !b) return;
    delta = *b - *a;
  }
  content->SetAnchoredPosition(content->anchoredPosition() + delta);
}

Vector2 ScrollRect::ClampOffset() const {
  RectTransform* view = ViewRect();
  if (content_.Get() == nullptr || view == nullptr) return {};
  Rect contentBounds = ContentBounds();
  Rect viewBounds = UILayout::LocalRect(view);
  Vector2 pivot = content_->pivot();
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    // A locked axis keeps an offset of 0, so clamping never moves the content along it.
    if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
    float lo = MinOf(contentBounds, axis);
    float hi = lo + SizeOf(contentBounds, axis);
    float viewLo = MinOf(viewBounds, axis);
    float viewHi = viewLo + SizeOf(viewBounds, axis);
    // A short content counts as viewport-sized, grown around its pivot.
    float extra = (viewHi - viewLo) - (hi - lo);
    // A content of 120 in a viewport of 200 has 80 to spare: pivot 1 puts it all below, so the
    // content's top is held to the viewport's top, while pivot 0.5 centres it.
    if (extra > 0.0f) {
      lo -= extra * Axis(pivot, axis);
      hi += extra * (1.0f - Axis(pivot, axis));
    }
    float move = 0.0f;
    // The tolerance keeps rounding errors from causing tiny moves frame after frame.
    if (lo > viewLo + 1e-3f) {
      move = viewLo - lo;
    } else if (hi < viewHi - 1e-3f) {
      move = viewHi - hi;
    }
    (axis == 0 ? offset.x : offset.y) = move;
  }
  return offset;
}

void ScrollRect::Clamp() {
  if (movementType_ == MovementType::Unrestricted) return;
  Vector2 offset = ClampOffset();
  if (offset != Vector2::zero()) MoveContent(offset);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) { (void)eventData; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* view = ViewRect();
  if (content_.Get() == nullptr || view == nullptr) return;
  // Measured from the press rather than the current position, so travel made before the drag began
  // still counts.
  std::optional<Vector2> local = UILayout::ScreenPointToLocalPointInRectangle(view, eventData.pressPosition);
  if (!local) return;
  pointerStart_ = *local;
  contentStart_ = content_->anchoredPosition();
  // Set only after both starting points are stored; OnDrag ignores the pointer until then.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* content = content_.Get();
  RectTransform* view = ViewRect();
  if (!dragging_ || content == nullptr || view == nullptr) return;
  std::optional<Vector2> local = UILayout::ScreenPointToLocalPointInRectangle(view, eventData.position);
  if (!local) return;
  // Read before the content is put back to its start, so the event depends on the change since the
  // last update, not since the drag began.
  Vector2 before = normalizedPosition();
  Vector2 pointerDelta = *local - pointerStart_;
  if (!horizontal_) pointerDelta.x = 0.0f;
  if (!vertical_) pointerDelta.y = 0.0f;
  // Back to where the drag began, then the whole pointer travel; the clamp then holds the
  // content at the end the finger pushed it to.
  content->SetAnchoredPosition(contentStart_);
  MoveContent(pointerDelta);
  Clamp();
  Vector2 after = normalizedPosition();
  if (after != before) onValueChanged.Raise(after);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  (void)eventData;
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  // OnDrag does the clamping while a drag is running.
  if (dragging_) return;
  Vector2 before = normalizedPosition();
  Clamp();
  if (normalizedPosition() != before) onValueChanged.Raise(normalizedPosition());
}

} // namespace engine
