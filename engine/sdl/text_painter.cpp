/*
 * Lays out text, renders it line by line with SDL_ttf and hands the resulting masks to a pixel
 * canvas. Draw gets a cached font, has Layout split and wrap the text, fetches a mask for each
 * non-empty line, then places the block in its box and the lines in the block. Masks carry no
 * colour, so one mask serves draws in different colours. Drawing works only between BeginFrame,
 * which sets the canvas, and EndFrame, which clears it and drops masks left unused too long.
 */
#include "engine/sdl/text_painter.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/util/log.hpp"

namespace engine {
namespace {

constexpr int kLargestFont = 512;
// Frames an unused line is kept; a counter that changes every frame makes a new line each
// frame, and the old ones must not pile up.
constexpr std::uint64_t kKeepFrames = 30;

// The fraction of the spare space that goes before the content: with 40 spare pixels the offset is
// 0, 20 or 40.
float Share(TextPainter::Align align) {
  switch (align) {
    case TextPainter::Align::Start: return 0.0f;
    case TextPainter::Align::Middle: return 0.5f;
    case TextPainter::Align::End: return 1.0f;
  }
  return 0.0f;
}

int Measure(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  // A failed measurement counts as width 0, so Layout takes such a paragraph as fitting and leaves
  // it whole.
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The alpha of a rendered line as coverage.
AlphaMask ToMask(SDL_Surface* rendered) {
  AlphaMask mask;
  SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return mask;
  mask.width = argb->w;
  mask.height = argb->h;
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < mask.width; ++x) {
      mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(row[x] >> 24);
    }
  }
  return mask;
}

} // namespace

TextPainter::TextPainter(std::string fontPath) : fontPath_(std::move(fontPath)) {
  if (!ttf_.ok()) {
    Log::Error(std::string("text is not drawn: the font library did not start: ") + TTF_GetError());
    failed_ = true;
  }
}

// One failed open sets failed_, which stops text in every size and style for this painter, so the
// error is logged once. The style is part of the key because it is set on the font object itself.
TTF_Font* TextPainter::Font(int pixelSize, int ttfStyle) {
  if (failed_) return nullptr;
  auto key = std::make_pair(pixelSize, ttfStyle);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  TtfFontPtr font(TTF_OpenFont(fontPath_.c_str(), pixelSize));
  if (!font) {
    Log::Error("text is not drawn: cannot open the font " + fontPath_ + ": " + TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  TTF_SetFontStyle(font.get(), ttfStyle);
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

// The reference stays valid while more lines are added, since map nodes do not move; Draw collects
// pointers to several lines on that basis. A line that cannot be rendered is cached too, so it is
// not tried again while it stays in use.
const AlphaMask& TextPainter::Line(TTF_Font* font, int pixelSize, int ttfStyle, const std::string& line) {
  std::string key = std::to_string(pixelSize) + ':' + std::to_string(ttfStyle) + ':' + line;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Entry entry;
    SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (rendered) entry.mask = ToMask(rendered.get());
    it = lines_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.mask;
}

std::vector<std::string> TextPainter::Layout(TTF_Font* font, std::string_view text, float wrapWidth) const {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The test includes the end position, so a text that ends in a newline yields a last empty line:
  // "a\n" gives "a" and "".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string paragraph(text.substr(start, end - start));
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (wrapWidth <= 0.0f || static_cast<float>(Measure(font, paragraph)) <= wrapWidth) {
      out.push_back(std::move(paragraph));
    } else {
      // Greedy breaks between words; a word wider than the box stays whole.
      std::string current;
      std::size_t pos = 0;
      while (pos < paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(pos, space - pos);
        std::string candidate = current.empty() ? word : current + ' ' + word;
        // If "one two" fits and "one two three" does not, "one two" is put out and "three" starts
        // the next line. Testing current for empty keeps an overlong word from putting out an
        // empty line before it.
        if (!current.empty() && static_cast<float>(Measure(font, candidate)) > wrapWidth) {
          out.push_back(std::move(current));
          current = std::move(word);
        } else {
          current = std::move(candidate);
        }
        pos = space + 1;
      }
      out.push_back(std::move(current));
    }
    start = end + 1;
  }
  return out;
}

void TextPainter::Draw(std::string_view text, const Style& style, const Placement& placement, Rgba8 color) {
  if (text.empty() || color.a == 0 || style.pixelSize < 1 || canvas_ == nullptr) return;
  int pixelSize = std::min(style.pixelSize, kLargestFont);
  int ttfStyle = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
  TTF_Font* font = Font(pixelSize, ttfStyle);
  if (font == nullptr) return;

  std::vector<const AlphaMask*> lines;
  for (const std::string& line : Layout(font, text, placement.wrapWidth)) {
    // An empty line keeps a null slot, so the lines below it stay in place.
    lines.push_back(line.empty() ? nullptr : &Line(font, pixelSize, ttfStyle, line));
  }
  float lineStep = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  float blockWidth = 0.0f;
  for (const AlphaMask* line : lines) {
    if (line != nullptr) blockWidth = std::max(blockWidth, static_cast<float>(line->width));
  }
  // Layout returns at least one line, so size() - 1 cannot wrap. Three lines with a font height of
  // 28 and a step of 30 make 88.
  float blockHeight = static_cast<float>(TTF_FontHeight(font)) + lineStep * static_cast<float>(lines.size() - 1);

  const RectF& box = placement.box;
  // A block wider than the box makes the spare space negative; centred, it then overhangs both
  // sides equally.
  float left = box.x + (box.w - blockWidth) * Share(placement.horizontal);
  float top = box.y + (box.h - blockHeight) * Share(placement.vertical);
  // All lines share this pivot, so a turned block rotates as a whole.
  PointF pivot{box.x + box.w / 2.0f, box.y + box.h / 2.0f};
  bool turned = std::abs(placement.angle) >= 0.01;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const AlphaMask* line = lines[i];
    if (line == nullptr || line->width == 0) continue;
    auto w = static_cast<float>(line->width);
    auto h = static_cast<float>(line->height);
    // Whole pixels, so glyphs are copied texel for texel.
    float x = std::round(left + (blockWidth - w) * Share(placement.lines));
    float y = std::round(top + lineStep * static_cast<float>(i));
    if (turned) {
      canvas_->DrawMaskTurned(*line, x, y, w, h, pivot, placement.angle, color);
    } else {
      canvas_->DrawMask(*line, x, y, w, h, color);
    }
  }
}

void TextPainter::EndFrame() {
  std::erase_if(lines_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
  ++frame_;
  canvas_ = nullptr;
}

} // namespace engine
