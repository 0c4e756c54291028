#include "engine/sdl/sdl_window_backend.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/raster/frame_pacer.hpp"
#include "engine/render/screen.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "engine/sdl/sdl_handles.hpp"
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
  // Members go in reverse: the picture, the window, then video.
  VideoSubsystem video;
  SdlWindowPtr window;
  // The picture is drawn in memory at Screen's size and copied, only when it was drawn again,
  // between the bars of the window's own surface. No SDL renderer: the picture is made on the
  // processor anyway, and a renderer without a graphics card (a software GL) costs more than
  // the whole picture, in time and in memory.
  OffscreenRenderer picture;
  // The window's surface lacks the picture (new, resized, or its contents lost).
  bool surfaceStale = true;
  bool shownOnce = false;
  std::function<void()> afterFirstShown;
  // Frames in a row that painted nothing and took no input. Past kStillFramesBeforeRest the
  // window rests: half the frame rate, and the wait ends early on the first input event.
  int stillFrames = 0;
  bool Resting() const { return stillFrames >= kStillFramesBeforeRest; }
  FramePacer pacer{[] {
                     using namespace std::chrono;
                     return duration<double>(steady_clock::now().time_since_epoch()).count();
                   },
                   [this](double seconds) { Wait(seconds); }};
  Letterbox box;
  // Surface pixels per window unit (above 1 on high-density displays).
  float pixelScaleX = 1.0f;
  float pixelScaleY = 1.0f;
  bool pressed = false;
  Vector2 lastTouch;
  bool quit = false;

  void Wait(double seconds) {
    if (Resting()) {
      // Leaves the event queued for PollInput.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
  }

  // Owned by the window; asked for again after every resize.
  SDL_Surface* Surface() const { return SDL_GetWindowSurface(window.get()); }

  void UpdateSize() {
    int outputW = 0;
    int outputH = 0;
    if (SDL_Surface* surface = Surface()) {
      outputW = surface->w;
      outputH = surface->h;
    } else {
      Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
      SDL_GetWindowSize(window.get(), &outputW, &outputH);
    }
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(window.get(), &windowW, &windowH);
    pixelScaleX = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    pixelScaleY = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
    box = Letterbox::Fit(outputW, outputH);
    Screen::SetSize(box.width(), box.height());
    surfaceStale = true;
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
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          surfaceStale = true;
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
  // The window's surface stays plain memory shown by the display server: SDL would otherwise
  // put a renderer behind it. The environment variable still decides when it is set.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  if (impl->Surface() == nullptr) {
    Log::Warning(std::string("the window cannot be drawn into (") + SDL_GetError() + ")");
    return nullptr;
  }
  impl->UpdateSize();
  return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(std::move(impl)));
}

SdlWindowBackend::SdlWindowBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindowBackend::~SdlWindowBackend() = default;

double SdlWindowBackend::NextFrameDelta() {
  const int rate = FramePacer::EffectiveRate(Application::targetFrameRate());
  return impl_->pacer.NextDelta(impl_->Resting() ? std::max(1, rate / 2) : rate);
}

void SdlWindowBackend::PollInput() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    impl_->stillFrames = 0;
    impl_->Handle(e);
  }
}

void SdlWindowBackend::Render() {
  Impl& w = *impl_;
  // An unchanged drawing is neither painted, copied nor shown again.
  std::int64_t before = w.picture.framesDrawn();
  ++w.stillFrames;
  if (!w.picture.Update()) return;
  bool painted = w.picture.framesDrawn() != before;
  if (painted) w.stillFrames = 0;
  if (!painted && !w.surfaceStale) return;
  SDL_Surface* target = w.Surface();
  if (target == nullptr || w.picture.pixels() == nullptr) return;
  SdlSurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(w.picture.pixels()),
                                                          w.picture.width(), w.picture.height(), 32,
                                                          w.picture.pitchBytes(), SDL_PIXELFORMAT_ARGB8888));
  if (!source) return;
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  SDL_Rect where{w.box.x(), w.box.y(), w.box.width(), w.box.height()};
  if (w.surfaceStale) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the bars
    SDL_BlitSurface(source.get(), nullptr, target, &where);
    SDL_UpdateWindowSurface(w.window.get());
    w.surfaceStale = false;
  } else {
    // Only the parts painted again are copied and shown.
    std::vector<SDL_Rect> shown;
    for (const PixelCanvas::Clip& a : w.picture.lastPaintedAreas()) {
      SDL_Rect from{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
      SDL_Rect to{w.box.x() + a.x0, w.box.y() + a.y0, from.w, from.h};
      SDL_BlitSurface(source.get(), &from, target, &to);
      shown.push_back({w.box.x() + a.x0, w.box.y() + a.y0, from.w, from.h});
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(w.window.get(), shown.data(), static_cast<int>(shown.size()));
  }
  if (!w.shownOnce) {
    // For start-up timing from outside: the steady clock is the one other processes read too.
    w.shownOnce = true;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    Log::Info("first frame shown at " + std::to_string(ms) + " ms on the steady clock");
    if (auto then = std::move(w.afterFirstShown)) then();
  }
}

bool SdlWindowBackend::QuitRequested() const { return impl_->quit; }

bool SdlWindowBackend::resting() const { return impl_->Resting(); }

Letterbox SdlWindowBackend::letterbox() const { return impl_->box; }

OffscreenRenderer& SdlWindowBackend::picture() { return impl_->picture; }

void SdlWindowBackend::SetAfterFirstShown(std::function<void()> then) { impl_->afterFirstShown = std::move(then); }

} // namespace engine
