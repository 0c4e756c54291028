#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/raster/pixel_canvas.hpp"
#include "engine/raster/text_drawer.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace engine {

// Text on a pixel canvas in one TrueType font: fonts are opened once per size and style, each
// line is rendered once to a coverage mask and tinted per draw. A font that cannot be opened
// is reported once and the text is left out.
class TextPainter final : public TextDrawer {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit TextPainter(std::string fontPath = kDefaultFontPath);

  void BeginFrame(PixelCanvas& canvas) override { canvas_ = &canvas; }
  // Drops the line masks no draw has used for a while.
  void EndFrame() override;

  void Draw(std::string_view text, const Style& style, const Placement& placement, Rgba8 color) override;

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
