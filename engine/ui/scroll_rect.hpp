#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/util/event.hpp"

namespace engine {

class RectTransform;

// A scroll view: dragging moves the content inside the viewport, kept so that the content
// never leaves a gap at either end (a content shorter than the viewport sits where its pivot
// puts it). Positions are normalised: vertical 0 at the bottom, 1 at the top. No inertia:
// the content stops when the finger lifts.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  // Elastic scrolls like Clamped: there is no spring-back here.
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  // Raised with the normalised position whenever dragging or a setter moves the content.
  Event<Vector2> onValueChanged;

  Ref<RectTransform> content() const { return content_; }
  void SetContent(Ref<RectTransform> content) { content_ = content; }
  // The visible window; this element's own rectangle when empty.
  Ref<RectTransform> viewport() const { return viewport_; }
  void SetViewport(Ref<RectTransform> viewport) { viewport_ = viewport; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }

  // 0 with the content's bottom at the viewport's bottom, 1 with the tops aligned. A content
  // no taller than the viewport reads 0 or 1 and ignores the setter.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

  float viewportHeight() const;
  // Content size in the viewport's units.
  Vector2 contentSize() const;
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override { dragging_ = false; }

 private:
  RectTransform* ViewRect() const;
  // Content bounds in the viewport's units.
  Rect ContentBounds() const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
  // Moves the content by a vector in the viewport's units.
  void MoveContent(Vector2 viewDelta);
  // The move that takes the content back inside its limits.
  Vector2 ClampOffset() const;
  void Clamp();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool vertical_ = true;
  bool horizontal_ = false;
  MovementType movementType_ = MovementType::Clamped;
  bool dragging_ = false;
  Vector2 pointerStart_;   // viewport units
  Vector2 contentStart_;   // content anchored position
};

} // namespace engine
