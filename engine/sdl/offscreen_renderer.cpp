#include "engine/sdl/offscreen_renderer.hpp"

#include <cstdint>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/screen.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/text_painter.hpp"
#include "engine/util/log.hpp"

namespace engine {

struct OffscreenRenderer::Impl {
  int requestedWidth = 0;
  int requestedHeight = 0;
  SdlSurfacePtr surface;
  std::unique_ptr<SceneRenderer> scene;

  bool Prepare(int width, int height) {
    if (surface && surface->w == width && surface->h == height) return true;
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
      Log::Error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                 " picture: " + SDL_GetError());
      return false;
    }
    return true;
  }
};

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenRenderer(width, height, TextPainter::kDefaultFontPath) {}

OffscreenRenderer::OffscreenRenderer(int width, int height, std::string fontPath) : impl_(std::make_unique<Impl>()) {
  impl_->requestedWidth = width;
  impl_->requestedHeight = height;
  impl_->scene = std::make_unique<SceneRenderer>(std::make_unique<TextPainter>(std::move(fontPath)));
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Render() {
  bool followScreen = impl_->requestedWidth <= 0 || impl_->requestedHeight <= 0;
  int w = followScreen ? Screen::width() : impl_->requestedWidth;
  int h = followScreen ? Screen::height() : impl_->requestedHeight;
  if (!impl_->Prepare(w, h)) return false;
  SDL_Surface* s = impl_->surface.get();
  impl_->scene->Draw(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
  return true;
}

int OffscreenRenderer::width() const { return impl_->surface ? impl_->surface->w : 0; }

int OffscreenRenderer::height() const { return impl_->surface ? impl_->surface->h : 0; }

Color OffscreenRenderer::PixelAt(int x, int y) const {
  const SDL_Surface* s = impl_->surface.get();
  if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
  int row = s->h - 1 - y;
  const auto* pixels = static_cast<const Uint8*>(s->pixels);
  Uint32 value = *reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(row) * s->pitch +
                                                  static_cast<std::ptrdiff_t>(x) * 4);
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  Uint8 a = 0;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
  if (!impl_->surface) {
    Log::Error("cannot write the screenshot " + path + ": nothing was drawn");
    return false;
  }
  if (IMG_SavePNG(impl_->surface.get(), path.c_str()) != 0) {
    Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

} // namespace engine
