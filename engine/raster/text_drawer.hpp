#pragma once

#include <string_view>

#include "engine/raster/pixel_canvas.hpp"

namespace engine {

// Draws runs of text onto the pixel canvas for the scene renderer, which knows no fonts; the
// window backend gives it one that does.
class TextDrawer {
 public:
  enum class Align { Start, Middle, End };  // left/top, centre, right/bottom

  struct Style {
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;
    bool operator==(const Style&) const = default;
  };

  struct Placement {
    RectF box;  // the block is placed in this box (a point when its size is 0)
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    Align lines = Align::Start;  // how the lines line up with each other
    float wrapWidth = 0.0f;      // above 0: lines longer than this break between words
    double angle = 0.0;          // degrees clockwise about the box's centre
    bool operator==(const Placement&) const = default;
  };

  virtual ~TextDrawer() = default;
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  // The canvas of this frame; it must stay alive until EndFrame.
  virtual void BeginFrame(PixelCanvas& canvas) = 0;
  virtual void EndFrame() = 0;

  // Lines break at '\n'.
  virtual void Draw(std::string_view text, const Style& style, const Placement& placement, Rgba8 color) = 0;

 protected:
  TextDrawer() = default;
};

} // namespace engine
