#pragma once

namespace engine {

// Run-wide application state: frame-rate target, pause, quit.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isPaused();
  // Sends OnApplicationPause(paused) to every active component when the state changes.
  static void SetPaused(bool paused);
  static void Quit();
  static bool quitRequested();
  static void Reset();
};

} // namespace engine
