#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/sdl/sdl_handles.hpp"

namespace engine {

// Text on an SDL renderer with one TrueType font: fonts are opened once per size and style,
// each line is rendered once to a white texture and tinted per draw. A font that cannot be
// opened is reported once and the text is left out. Internal to the window and screenshot
// drawing.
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
    SDL_FRect box{};  // the block is placed in this box (a point when its size is 0)
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    Align lines = Align::Start;  // how the lines line up with each other
    float wrapWidth = 0.0f;      // above 0: lines longer than this break between words
    double angle = 0.0;          // degrees clockwise about the box's centre
  };

  TextPainter(SDL_Renderer* renderer, std::string fontPath);
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Lines break at '\n'.
  void Draw(std::string_view text, const Style& style, const Placement& placement, SDL_Color color);

  // Drops the line textures no draw has used for a while.
  void EndFrame();

 private:
  struct Line {
    SDL_Texture* texture = nullptr;  // nullptr for an empty line
    int width = 0;
    int height = 0;
  };
  struct Entry {
    SdlTexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  TTF_Font* Font(int pixelSize, int ttfStyle);
  Line Render(TTF_Font* font, int pixelSize, int ttfStyle, const std::string& line);
  std::vector<std::string> Layout(TTF_Font* font, std::string_view text, float wrapWidth) const;

  SDL_Renderer* renderer_;
  std::string fontPath_;
  TtfLibrary ttf_;
  bool failed_ = false;
  std::map<std::pair<int, int>, TtfFontPtr> fonts_;
  std::map<std::string, Entry, std::less<>> lines_;
  std::uint64_t frame_ = 0;
};

} // namespace engine
