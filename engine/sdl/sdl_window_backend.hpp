#pragma once

#include <functional>
#include <memory>

#include "engine/loop/backend.hpp"
#include "engine/raster/letterbox.hpp"

namespace engine {

class OffscreenRenderer;

// The desktop window: a resizable portrait window that shows the game's 9:16 picture between
// black bars, takes the mouse as the single touch (left button) and paces frames to
// Application::targetFrameRate(). Screen's size is the picture's size and follows resizes.
class SdlWindowBackend final : public Backend {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static constexpr const char* kTitle = "Bubble Shooter";
  // Half a second without a change on screen or an input event.
  static constexpr int kStillFramesBeforeRest = 30;

  // nullptr, with a warning line, when no window can be opened (no display), so the caller
  // can run headless instead.
  static std::unique_ptr<SdlWindowBackend> TryCreate(int width = kDefaultWidth, int height = kDefaultHeight);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  const char* name() const override { return "window"; }
  // Real seconds since the previous frame (at most 0.1), after waiting out the frame's share.
  double NextFrameDelta() override;
  // Window events: close, resize, and the mouse turned into touches on the picture.
  void PollInput() override;
  void Render() override;
  bool QuitRequested() const override;
  // Resting: nothing changed on screen and no input came for kStillFramesBeforeRest frames.
  bool resting() const;

  // Where the picture sits in the window now.
  Letterbox letterbox() const;
  // The picture the window shows, drawn in memory at Screen's size (screenshots read it).
  OffscreenRenderer& picture();
  // Runs once, right after the first picture is shown: for start-up work the first frame
  // need not wait for (the sound device).
  void SetAfterFirstShown(std::function<void()> then);

 private:
  struct Impl;
  explicit SdlWindowBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
