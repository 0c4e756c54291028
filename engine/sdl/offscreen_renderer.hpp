#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/raster/pixel_canvas.hpp"
#include "engine/raster/scene_renderer.hpp"

namespace engine {

// Draws the scene into a picture in memory (an SDL surface): no window and no display, so it
// works in headless runs (screenshots, the render benchmark, tests that look at pixels).
class OffscreenRenderer {
 public:
  // A picture of this size in pixels; 0 x 0 follows Screen's size at each render. Texts in
  // the text painter's default font.
  explicit OffscreenRenderer(int width = 0, int height = 0);
  OffscreenRenderer(int width, int height, std::string fontPath);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the current scene; false with an error line when the picture cannot be made.
  bool Render();
  // Draws the current scene only when its drawing differs from the picture's (or the picture
  // is new); false with an error line when the picture cannot be made.
  bool Update();
  // Pictures actually painted by Render and Update.
  std::int64_t framesDrawn() const;
  // The last picture's pixels, 0xAARRGGBB rows pitchBytes() apart; null before the first.
  const std::uint32_t* pixels() const;
  int pitchBytes() const;
  // The parts of the picture the last paint covered (all of it after a whole paint).
  const std::vector<PixelCanvas::Clip>& lastPaintedAreas() const;

  // Of the last picture; 0 before the first.
  int width() const;
  int height() const;
  // A pixel of the last picture, origin bottom-left like screen points; clear outside it.
  Color PixelAt(int x, int y) const;
  // False with an error line when the file cannot be written or nothing was rendered.
  bool SavePng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
