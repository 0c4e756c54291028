#include "engine/sdl/sdl_window_backend.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/raster/frame_pacer.hpp"
#include "engine/raster/scene_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/text_painter.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// SDL counts its subsystem starts, so the window's own start and stop leave other users
// (sound) alone.
class VideoSubsystem {
 public:
  VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoSubsystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

} // namespace

struct SdlWindowBackend::Impl {
  // Members go in reverse: the picture's texture, the renderer, the window, then video.
  VideoSubsystem video;
  SdlWindowPtr window;
  SdlRendererPtr renderer;
  // The picture is drawn in memory straight into this texture, then scaled by nothing and
  // copied between the bars.
  SdlTexturePtr picture;
  SceneRenderer scene{std::make_unique<TextPainter>()};
  FramePacer pacer;
  Letterbox box;
  // Renderer pixels per window unit (above 1 on high-density displays).
  float pixelScaleX = 1.0f;
  float pixelScaleY = 1.0f;
  bool pressed = false;
  Vector2 lastTouch;
  bool quit = false;

  void UpdateSize() {
    int outputW = 0;
    int outputH = 0;
    int windowW = 0;
    int windowH = 0;
    SDL_GetRendererOutputSize(renderer.get(), &outputW, &outputH);
    SDL_GetWindowSize(window.get(), &windowW, &windowH);
    pixelScaleX = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    pixelScaleY = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
    box = Letterbox::Fit(outputW, outputH);
    Screen::SetSize(box.width(), box.height());
    picture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    box.width(), box.height()));
    if (!picture) Log::Error(std::string("cannot make the window's picture: ") + SDL_GetError());
  }

  int ToPixelX(int windowX) const { return static_cast<int>(static_cast<float>(windowX) * pixelScaleX); }
  int ToPixelY(int windowY) const { return static_cast<int>(static_cast<float>(windowY) * pixelScaleY); }

  void EndTouch(Vector2 at) {
    if (!pressed) return;
    Input::QueueTouch(TouchPhase::Ended, at);
    pressed = false;
  }

  void Handle(const SDL_Event& e) {
    Uint32 ownId = SDL_GetWindowID(window.get());
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != ownId) break;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          UpdateSize();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          EndTouch(lastTouch);  // the button-up would go to another window
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.windowID != ownId || e.button.button != SDL_BUTTON_LEFT || pressed) break;
        // A press on the bars is no touch.
        if (auto at = box.ToScreenPoint(ToPixelX(e.button.x), ToPixelY(e.button.y))) {
          Input::QueueTouch(TouchPhase::Began, *at);
          pressed = true;
          lastTouch = *at;
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.windowID != ownId || !pressed) break;
        Vector2 at = box.ToScreenPointClamped(ToPixelX(e.motion.x), ToPixelY(e.motion.y));
        if (at == lastTouch) break;
        Input::QueueTouch(TouchPhase::Moved, at);
        lastTouch = at;
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID != ownId || e.button.button != SDL_BUTTON_LEFT) break;
        if (pressed) EndTouch(box.ToScreenPointClamped(ToPixelX(e.button.x), ToPixelY(e.button.y)));
        break;
      default: break;
    }
  }
};

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::TryCreate(int width, int height) {
  auto impl = std::make_unique<Impl>();
  if (!impl->video.ok()) {
    Log::Warning(std::string("no window can be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  impl->window.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE));
  if (!impl->window) {
    Log::Warning(std::string("no window can be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window.get(), Letterbox::kAspectWidth * 10, Letterbox::kAspectHeight * 10);
  impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!impl->renderer) impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!impl->renderer) {
    Log::Warning(std::string("the window cannot be drawn into (") + SDL_GetError() + ")");
    return nullptr;
  }
  impl->UpdateSize();
  return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(std::move(impl)));
}

SdlWindowBackend::SdlWindowBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindowBackend::~SdlWindowBackend() = default;

double SdlWindowBackend::NextFrameDelta() { return impl_->pacer.NextDelta(Application::targetFrameRate()); }

void SdlWindowBackend::PollInput() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) impl_->Handle(e);
}

void SdlWindowBackend::Render() {
  SDL_Renderer* r = impl_->renderer.get();
  const Letterbox& box = impl_->box;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Texture* picture = impl_->picture.get();
  void* pixels = nullptr;
  int pitch = 0;
  if (picture != nullptr && SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
    impl_->scene.Draw(static_cast<std::uint32_t*>(pixels), box.width(), box.height(), pitch);
    SDL_UnlockTexture(picture);
    SDL_Rect where{box.x(), box.y(), box.width(), box.height()};
    SDL_RenderCopy(r, picture, nullptr, &where);
  }
  SDL_RenderPresent(r);
}

bool SdlWindowBackend::QuitRequested() const { return impl_->quit; }

Letterbox SdlWindowBackend::letterbox() const { return impl_->box; }

} // namespace engine
