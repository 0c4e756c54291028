#include "app/script/script_bindings.hpp"

#include <cstdlib>
#include <memory>

#include "app/prefabs/sprite_looks.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/bitmap_sprites.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "engine/sdl/sdl_audio_backend.hpp"
#include "engine/sdl/sdl_image_decoder.hpp"
#include "engine/sdl/sdl_window_backend.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/url.hpp"
#include "engine/services/url_launcher.hpp"
#include "engine/util/log.hpp"

namespace app {

namespace {

// Without a window, screenshots draw into a picture of their own, kept so a frame whose
// drawing has not changed since the last one is not drawn again. Made at the first.
std::unique_ptr<engine::OffscreenRenderer>& HeadlessPicture() {
  static std::unique_ptr<engine::OffscreenRenderer> picture;
  return picture;
}

engine::SdlWindowBackend* Window() { return dynamic_cast<engine::SdlWindowBackend*>(engine::FrameLoop::backend()); }

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

} // namespace

bool ChooseBackend(bool headlessAsked) {
  // The window and screenshots draw the game's own sprites alike.
  RegisterSpriteLooks();
  // Pictures shipped as bytes decode without a display, so both modes get the decoder.
  engine::BitmapSprites::SetDecoder(std::make_unique<engine::SdlImageDecoder>());
  if (!headlessAsked && DisplayAvailable()) {
    if (auto window = engine::SdlWindowBackend::TryCreate()) {
      // Opening the sound device takes a while; the first picture does not wait for it.
      window->SetAfterFirstShown([] { engine::SdlAudioBackend::Install(); });
      engine::FrameLoop::SetBackend(std::move(window));
      return false;
    }
  }
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
  // A headless run never opens a browser or mail client; it records what it would open.
  engine::Url::SetLauncher(std::make_unique<engine::RecordingUrlLauncher>());
  return true;
}

bool SaveScreenshot(const std::string& file) {
  engine::OffscreenRenderer* picture = nullptr;
  if (engine::SdlWindowBackend* window = Window()) {
    picture = &window->picture();
  } else {
    auto& headless = HeadlessPicture();
    if (!headless) headless = std::make_unique<engine::OffscreenRenderer>();
    picture = headless.get();
  }
  return picture->Update() && picture->SavePng(file);
}

std::int64_t FramesDrawn() {
  if (engine::SdlWindowBackend* window = Window()) return window->picture().framesDrawn();
  const auto& headless = HeadlessPicture();
  return headless ? headless->framesDrawn() : 0;
}

void SetNextAdvertOutcome(const std::string& outcome) {
  using engine::AdvertOutcome;
  AdvertOutcome next = outcome == "complete" ? AdvertOutcome::Complete
                       : outcome == "skip"   ? AdvertOutcome::Skip
                       : outcome == "close"  ? AdvertOutcome::Close
                                             : AdvertOutcome::None;
  engine::Adverts::SetNextOutcome(next);
}

} // namespace app
