#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/sdl/pixel_canvas.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace engine {

// Text on a pixel canvas in one TrueType font: fonts are opened once per size and style, each
// line is rendered once to a coverage mask and tinted per draw. A font that cannot be opened
// is reported once and the text is left out.
class TextPainter {
 public:
  enum class Align { Start, Middle, End };  // left/top, centre, right/bottom

  struct Style {
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;
  };

  struct Placement {
    RectF box;  // the block is placed in this box (a point when its size is 0)
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    Align lines = Align::Start;  // how the lines line up with each other
    float wrapWidth = 0.0f;      // above 0: lines longer than this break between words
    double angle = 0.0;          // degrees clockwise about the box's centre
  };

  explicit TextPainter(std::string fontPath);
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The canvas of this frame; it must stay alive until EndFrame.
  void BeginFrame(PixelCanvas& canvas) { canvas_ = &canvas; }
  // Drops the line masks no draw has used for a while.
  void EndFrame();

  // Lines break at '\n'.
  void Draw(std::string_view text, const Style& style, const Placement& placement, Rgba8 color);

 private:
  struct Entry {
    AlphaMask mask;
    std::uint64_t lastUsed = 0;
  };

  TTF_Font* Font(int pixelSize, int ttfStyle);
  const AlphaMask& Line(TTF_Font* font, int pixelSize, int ttfStyle, const std::string& line);
  std::vector<std::string> Layout(TTF_Font* font, std::string_view text, float wrapWidth) const;

  std::string fontPath_;
  TtfLibrary ttf_;
  bool failed_ = false;
  PixelCanvas* canvas_ = nullptr;
  std::map<std::pair<int, int>, TtfFontPtr> fonts_;
  std::map<std::string, Entry, std::less<>> lines_;
  std::uint64_t frame_ = 0;
};

} // namespace engine
