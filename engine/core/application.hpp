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
  // Asks the run to end after the current frame.
  static void Quit();
  static bool quitRequested();
  // Sends OnApplicationQuit to every active component, once a run: the run's owner calls it
  // however the run ends, before its last write of the store. Later calls do nothing.
  static void NotifyQuit();
  static void Reset();
};

} // namespace engine
