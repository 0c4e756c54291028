#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.hpp"

struct SDL_Renderer;

namespace engine {

// Draws the current scene onto an SDL renderer: the main camera's background, then every
// enabled world renderer (sprites as shaded shapes chosen by their path, lines, trails,
// world texts, particles) in draw order through the main camera, then the UI canvases in
// their order. The window draws with it every frame, screenshots once.
class SceneRenderer {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The view used when the scene has no camera: centred on the origin, this many world units
  // from the centre to the top.
  static constexpr float kDefaultOrthographicSize = 9.6f;
  static constexpr Color kDefaultBackground{0.07f, 0.10f, 0.20f, 1.0f};

  // The renderer is not owned and must outlive this object (its textures live here).
  explicit SceneRenderer(SDL_Renderer* renderer, std::string fontPath = kDefaultFontPath);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws one picture of this size in pixels into the renderer's viewport; Screen's size
  // maps onto the whole picture.
  void Draw(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
