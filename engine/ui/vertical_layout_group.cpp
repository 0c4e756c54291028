/*
 * Arranges an element's child rectangles in a column by writing their anchors, anchored positions
 * and, on request, widths. Each setter stores its value and runs Rebuild, which places all the
 * children again from the current fields. preferredHeight measures the same set of children
 * without moving them.
 */
#include "engine/ui/vertical_layout_group.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

// Keeps the order of children(), which becomes the order down the column. It tests the child's own
// active flag, so an inactive parent does not empty the list.
std::vector<RectTransform*> LaidOutChildren(const Transform* parent) {
  std::vector<RectTransform*> out;
  for (Transform* child : parent->children()) {
    GameObject* object = child->gameObject();
    if (object->IsDestroyed() || !object->activeSelf()) continue;
    if (auto* rt = object->rectTransform()) out.push_back(rt);
  }
  return out;
}

} // namespace

void VerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  Rebuild();
}

void VerticalLayoutGroup::SetPadding(Padding padding) {
  padding_ = padding;
  Rebuild();
}

void VerticalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  Rebuild();
}

void VerticalLayoutGroup::SetChildControlWidth(bool value) {
  childControlWidth_ = value;
  Rebuild();
}

// Three children 30 high with spacing 5 and padding of 10 above and below give 20 + 90 + 10 = 120.
// With no children, only the padding remains.
float VerticalLayoutGroup::preferredHeight() const {
  float height = padding_.top + padding_.bottom;
  std::vector<RectTransform*> children = LaidOutChildren(transform());
  for (std::size_t i = 0; i < children.size(); ++i) {
    height += UILayout::LocalRect(children[i]).height * children[i]->localScale().y;
    if (i > 0) height += spacing_;
  }
  return height;
}

void VerticalLayoutGroup::Rebuild() {
  auto* own = gameObject()->rectTransform();
  if (own == nullptr) return;
  float innerWidth = UILayout::LocalRect(own).width - padding_.left - padding_.right;
  int column = static_cast<int>(childAlignment_) % 3;  // 0 left, 1 centre, 2 right
  float top = padding_.top;
  for (RectTransform* child : LaidOutChildren(own)) {
    // With both anchors on one point nothing stretches, so the size delta is the child's whole
    // size.
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    Vector2 size = child->sizeDelta();
    if (childControlWidth_) {
      size.x = innerWidth;
      child->SetSizeDelta(size);
    }
    Vector2 scaled{size.x * child->localScale().x, size.y * child->localScale().y};
    // Shifts by no, half or all of the free width: inside 200, child 120 and left padding 10 give
    // 10, 50 or 90.
    float left = padding_.left + (innerWidth - scaled.x) * 0.5f * static_cast<float>(column);
    Vector2 pivot = child->pivot();
    // The anchored position places the pivot, and y points up from the top edge, hence the minus.
    // With top 10, scaled height 40 and pivot 0.5, y is -(10 + 20) = -30.
    child->SetAnchoredPosition({left + pivot.x * scaled.x, -(top + (1.0f - pivot.y) * scaled.y)});
    top += scaled.y + spacing_;
  }
}

} // namespace engine
