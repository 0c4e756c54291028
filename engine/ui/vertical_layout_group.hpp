#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace engine {

// Stacks the active children of its element from the top down, spacing apart, inside the
// padding. It drives the children's anchors to the top-left corner and their anchored
// positions (and their widths when it controls them). Laid out on enable, by its setters,
// at every LateUpdate, and when Rebuild() is called (after adding rows, to read their
// places in the same frame).
class VerticalLayoutGroup final : public Component {
 public:
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  Padding padding() const { return padding_; }
  void SetPadding(Padding padding);
  // Only the horizontal part counts: children line up left, centre or right.
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);
  // On: every child is as wide as the inside of the padding.
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool value);

  // Top and bottom padding plus the children's heights and the spacing between them.
  float preferredHeight() const;
  void Rebuild();

 protected:
  void OnEnable() override { Rebuild(); }
  void LateUpdate() override { Rebuild(); }

 private:
  float spacing_ = 0.0f;
  Padding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControlWidth_ = false;
};

} // namespace engine
