#pragma once

#include <string>
#include <utility>

#include "engine/math/vector.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_anchor.hpp"

namespace engine {

// Text placed in the world (score pop-ups over the board), drawn at its transform.
class TextMesh final : public Renderer {
 public:
  // Which point of the text block sits on the transform's position.
  using Anchor = TextAnchor;
  // How the lines of a block line up with each other.
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Points of the font; 0 means the font's own size.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  // World units per font unit: the text's scale in the world.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  Anchor anchor() const { return anchor_; }
  void SetAnchor(Anchor anchor) { anchor_ = anchor; }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  Color color_;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  Anchor anchor_ = Anchor::UpperLeft;
  Alignment alignment_ = Alignment::Left;
};

} // namespace engine
