/*
 * Produces the drawn form of a label and lists the labels currently active. StripRichText makes
 * one pass over the text, dropping each bracketed piece that IsKnownTag accepts and copying the
 * rest. DisplayText repeats this on every call and leaves the stored text alone, so ListActive
 * still reports the tags.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {

// Tags drawing removes; anything else in angle brackets is shown as written.
constexpr std::string_view kTagNames[] = {
    "b",           "i",         "u",         "s",         "color",       "size",         "material",
    "quad",        "line-height", "line-indent", "sprite", "font",        "font-weight",  "align",
    "alpha",       "mark",      "sup",       "sub",       "voffset",     "cspace",       "mspace",
    "indent",      "pos",       "width",     "nobr",      "noparse",     "lowercase",    "uppercase",
    "smallcaps",   "allcaps",   "margin",    "margin-left", "margin-right", "rotate",    "style",
    "link",        "gradient",  "page",      "space",     "strikethrough", "underline", "br"};

bool IsKnownTag(std::string_view inner, bool* lineBreak) {
  *lineBreak = false;
  // Closing and self-closing forms are reduced to the bare tag, so "/b" becomes "b" and "br/"
  // becomes "br".
  if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
  if (!inner.empty() && inner.back() == '/') inner.remove_suffix(1);
  if (inner.empty()) return false;
  if (inner.front() == '#') return true;  // colour shorthand, <#ff8800>
  // The name ends at the first '=' or space: "color=#fff" is looked up as "color".
  std::string name(inner.substr(0, inner.find_first_of("= ")));
  // Matching ignores case. The unsigned char parameter matters because tolower is undefined for
  // negative values, which UTF-8 bytes can give as plain char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (std::find(std::begin(kTagNames), std::end(kTagNames), name) == std::end(kTagNames)) return false;
  *lineBreak = name == "br";
  return true;
}

} // namespace

std::string Text::DisplayText() const { return richText_ ? StripRichText(text_) : text_; }

std::string Text::StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i + 1);
      std::size_t nextOpen = text.find('<', i + 1);
      bool lineBreak = false;
      // In "a < b <i>" the first '<' meets another '<' before any '>', so it stays as text. When
      // no further '<' exists, nextOpen is npos, the largest value, and the comparison still
      // holds.
      if (close != std::string_view::npos && close < nextOpen &&
          IsKnownTag(text.substr(i + 1, close - i - 1), &lineBreak)) {
        if (lineBreak) out.push_back('\n');
        i = close + 1;
        continue;
      }
    }
    // Only this one character is consumed, so a tag right after a stray '<' is still found.
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

std::vector<Text::Listed> Text::ListActive() {
  std::vector<Listed> out;
  VisitActiveHierarchy([&out](GameObject* object, const std::string& path) {
    for (Text* text : object->GetComponents<Text>()) {
      if (!text->IsDestroyed() && text->enabled()) out.push_back({path, text->text()});
    }
  });
  return out;
}

} // namespace engine
