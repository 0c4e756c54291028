#include "engine/sdl/text_painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/util/log.hpp"

namespace engine {
namespace {

constexpr int kLargestFont = 512;
// Frames an unused line texture is kept; a counter that changes every frame makes a new
// texture each frame, and the old ones must not pile up.
constexpr std::uint64_t kKeepFrames = 30;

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
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

} // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  if (!ttf_.ok()) {
    Log::Error(std::string("text is not drawn: the font library did not start: ") + TTF_GetError());
    failed_ = true;
  }
}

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

TextPainter::Line TextPainter::Render(TTF_Font* font, int pixelSize, int ttfStyle, const std::string& line) {
  if (line.empty()) return {nullptr, 0, TTF_FontHeight(font)};
  std::string key = std::to_string(pixelSize) + ':' + std::to_string(ttfStyle) + ':' + line;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Entry entry;
    SdlSurfacePtr surface(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      entry.width = surface->w;
      entry.height = surface->h;
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    it = lines_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

std::vector<std::string> TextPainter::Layout(TTF_Font* font, std::string_view text, float wrapWidth) const {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string paragraph(text.substr(start, end - start));
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (wrapWidth <= 0.0f || Measure(font, paragraph) <= wrapWidth) {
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
        if (!current.empty() && Measure(font, candidate) > wrapWidth) {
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

void TextPainter::Draw(std::string_view text, const Style& style, const Placement& placement, SDL_Color color) {
  if (text.empty() || color.a == 0 || style.pixelSize < 1) return;
  int pixelSize = std::min(style.pixelSize, kLargestFont);
  int ttfStyle = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
  TTF_Font* font = Font(pixelSize, ttfStyle);
  if (font == nullptr) return;

  std::vector<Line> lines;
  for (const std::string& line : Layout(font, text, placement.wrapWidth)) {
    lines.push_back(Render(font, pixelSize, ttfStyle, line));
  }
  float lineStep = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  float blockWidth = 0.0f;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, static_cast<float>(line.width));
  float blockHeight = static_cast<float>(TTF_FontHeight(font)) + lineStep * static_cast<float>(lines.size() - 1);

  const SDL_FRect& box = placement.box;
  float left = box.x + (box.w - blockWidth) * Share(placement.horizontal);
  float top = box.y + (box.h - blockHeight) * Share(placement.vertical);
  SDL_FPoint pivot{box.x + box.w / 2.0f, box.y + box.h / 2.0f};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.texture == nullptr) continue;
    SDL_FRect dst{left + (blockWidth - static_cast<float>(line.width)) * Share(placement.lines),
                  std::round(top + lineStep * static_cast<float>(i)), static_cast<float>(line.width),
                  static_cast<float>(line.height)};
    dst.x = std::round(dst.x);
    SDL_SetTextureColorMod(line.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(line.texture, color.a);
    if (std::abs(placement.angle) < 0.01) {
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    } else {
      SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
      SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, placement.angle, &center, SDL_FLIP_NONE);
    }
  }
}

void TextPainter::EndFrame() {
  std::erase_if(lines_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
  ++frame_;
}

} // namespace engine
