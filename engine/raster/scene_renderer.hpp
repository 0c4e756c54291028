#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/raster/pixel_canvas.hpp"
#include "engine/raster/text_drawer.hpp"

namespace engine {

// Draws the current scene into a picture in memory: the main camera's background, then every
// enabled world renderer (sprites as shaded shapes chosen by their path, lines, trails,
// world texts, particles) in draw order through the main camera, then the UI canvases in
// their order. The window and screenshots draw with it, so both show the same picture. Its
// own rasteriser, because the picture must keep up with the frame rate at phone resolution
// without a graphics card. A frame is first recorded as a draw list; one whose list equals
// the last painted one need not be painted again.
class SceneRenderer {
 public:
  // The view used when the scene has no camera: centred on the origin, this many world units
  // from the centre to the top.
  static constexpr float kDefaultOrthographicSize = 9.6f;
  static constexpr Color kDefaultBackground{0.07f, 0.10f, 0.20f, 1.0f};

  // Texts go through the drawer; without one they are left out.
  explicit SceneRenderer(std::unique_ptr<TextDrawer> texts = nullptr);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws one picture into 32-bit pixels 0xAARRGGBB (origin top-left, rows pitchBytes
  // apart). Screen's size maps onto the whole picture. Caches (round shapes, text lines)
  // live from one picture to the next.
  void Draw(std::uint32_t* pixels, int width, int height, int pitchBytes);

  // Records the current scene's drawing for a picture of this size; true when it differs
  // from the last painted one, or nothing was painted since ForgetPainted.
  bool BuildFrame(int width, int height);
  // Paints what BuildFrame recorded (recording again if the size differs) over the pixels,
  // which must hold the last painted picture unless ForgetPainted was called: only the parts
  // where the drawing changed are painted again.
  void PaintFrame(std::uint32_t* pixels, int width, int height, int pitchBytes);
  // The parts the last paint covered, in pixels (the whole picture after a full one).
  const std::vector<PixelCanvas::Clip>& lastPaintedAreas() const;
  // The painted picture is gone (a new buffer): the next BuildFrame reports a change.
  void ForgetPainted();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
