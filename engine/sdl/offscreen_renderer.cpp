/*
 * Draws the scene into an SDL surface in memory and can hand out its pixels or save them as a PNG.
 * Both drawing calls first make the surface fit the wanted size; Render then draws and counts a
 * frame every time, while Update paints and counts only when BuildFrame returns true. The size,
 * pixel and PNG functions read that same surface, so before a drawing call has made one they give
 * zero, null, a clear colour or failure.
 */
#include "engine/sdl/offscreen_renderer.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/screen.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/text_painter.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// A write-only SDL stream that appends to a byte vector.
SDL_RWops* MemorySink(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream holds only the vector's address, so the vector must outlive it; closing frees the
  // stream and leaves the bytes with the caller.
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  // Only "where am I" is answered: the encoder writes straight through.
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Writes only append, so the current place and the end are the same and both equal the byte
    // count. Any other seek sets an SDL error and returns -1.
    if (offset != 0 || (whence != RW_SEEK_CUR && whence != RW_SEEK_END)) {
      return SDL_SetError("cannot seek in a PNG being written");
    }
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    // SDL passes an item size and an item count: size 4 and count 3 append 12 bytes, and the
    // return value is 3 items, not 12.
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

} // namespace

struct OffscreenRenderer::Impl {
  int requestedWidth = 0;
  int requestedHeight = 0;
  SdlSurfacePtr surface;
  std::unique_ptr<SceneRenderer> scene;
  std::int64_t framesDrawn = 0;

  // At the requested size, or Screen's when none was asked for.
  bool PrepareForScreen() {
    // One dimension that is zero or less makes both follow Screen: a request for 800 x 0 does not
    // keep the 800.
    const bool followScreen = requestedWidth <= 0 || requestedHeight <= 0;
    return Prepare(followScreen ? Screen::width() : requestedWidth, followScreen ? Screen::height() : requestedHeight);
  }

  bool Prepare(int width, int height) {
    // An unchanged size keeps the surface and its pixels, which Update relies on when it has
    // nothing to paint and leaves the last picture standing.
    if (surface && surface->w == width && surface->h == height) return true;
    // The new surface holds nothing that was painted earlier, so the scene must not build on its
    // previous frame.
    scene->ForgetPainted();
    // If this fails the pointer is empty, so the readers report no picture and the next drawing
    // call tries again.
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
  // Prepare uses the scene without a null check, so it has to be set before the first drawing
  // call.
  impl_->scene = std::make_unique<SceneRenderer>(std::make_unique<TextPainter>(std::move(fontPath)));
}

// Defined here, after Impl is complete, because deleting it through its unique_ptr needs the full
// type.
OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Render() {
  if (!impl_->PrepareForScreen()) return false;
  SDL_Surface* s = impl_->surface.get();
  impl_->scene->Draw(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
  ++impl_->framesDrawn;
  return true;
}

bool OffscreenRenderer::Update() {
  if (!impl_->PrepareForScreen()) return false;
  SDL_Surface* s = impl_->surface.get();
  // True therefore means the picture is current, not that it was repainted; framesDrawn tells the
  // two apart.
  if (!impl_->scene->BuildFrame(s->w, s->h)) return true;
  impl_->scene->PaintFrame(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
  ++impl_->framesDrawn;
  return true;
}

std::int64_t OffscreenRenderer::framesDrawn() const { return impl_->framesDrawn; }

const std::uint32_t* OffscreenRenderer::pixels() const {
  return impl_->surface ? static_cast<const std::uint32_t*>(impl_->surface->pixels) : nullptr;
}

const std::vector<PixelCanvas::Clip>& OffscreenRenderer::lastPaintedAreas() const {
  return impl_->scene->lastPaintedAreas();
}

int OffscreenRenderer::pitchBytes() const { return impl_->surface ? impl_->surface->pitch : 0; }

int OffscreenRenderer::width() const { return impl_->surface ? impl_->surface->w : 0; }

int OffscreenRenderer::height() const { return impl_->surface ? impl_->surface->h : 0; }

Color OffscreenRenderer::PixelAt(int x, int y) const {
  const SDL_Surface* s = impl_->surface.get();
  if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
  // y counts up from the bottom while surface rows run down from the top: at height 100, y = 0
  // reads row 99.
  int row = s->h - 1 - y;
  const auto* pixels = static_cast<const Uint8*>(s->pixels);
  // The pitch is in bytes and may include padding after a row, so rows step by it and not by width
  // * 4; each pixel takes 4 bytes.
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
  // Encoded in memory, then written by hand: the library's file writer does not report a
  // write that fails (a full disk gives an empty file and success).
  std::vector<unsigned char> png;
  SDL_RWops* sink = MemorySink(png);
  // The final 1 makes the library close the sink, which frees it, so it must not be closed again
  // here.
  if (sink == nullptr || IMG_SavePNG_RW(impl_->surface.get(), sink, 1) != 0) {
    Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  // With an item size of 1, fwrite returns bytes, so a partial write shows as a smaller number.
  // Flushing brings out failures that buffering would otherwise hold back.
  bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() &&
                 std::fflush(file.get()) == 0;
  // Close errors count too: some file systems report a failed write only there.
  if (file != nullptr && std::fclose(file.release()) != 0) written = false;
  if (!written) {
    const std::string why = std::error_code(errno, std::generic_category()).message();
    Log::Error("cannot write the screenshot " + path + ": " + why);
    return false;
  }
  return true;
}

} // namespace engine
