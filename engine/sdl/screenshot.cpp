/*
 * Paints the scene once into a temporary in-memory picture, then saves it if painting succeeded.
 */
#include "engine/sdl/screenshot.hpp"

#include "engine/sdl/offscreen_renderer.hpp"

namespace engine {

bool SaveScreenshot(const std::string& pngPath) {
  OffscreenRenderer picture;
  return picture.Render() && picture.SavePng(pngPath);
}

} // namespace engine
