#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text_anchor.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A label laid out in the element's rectangle. The text may hold line breaks and rich-text
// tags; drawing shows DisplayText(), the text without its tags.
class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The text as drawn: tags removed, "<br>" turned into a line break. Unchanged when rich
  // text is off.
  std::string DisplayText() const;

  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  // In the element's units (reference pixels on a scaled canvas).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool value) { richText_ = value; }

  struct Listed {
    std::string path;
    std::string text;
  };
  // Every enabled text on an object active in the loaded scenes, in hierarchy order, with its
  // object's path and its text as set (tags included).
  static std::vector<Listed> ListActive();

  // Removes the markup tags the game's texts use (<b>, <color=#fff>, <size=40>,
  // <line-height=50%>, closing tags and the like). A '<' that opens no known tag stays.
  static std::string StripRichText(std::string_view text);

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 40;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
};

} // namespace engine
