#pragma once

#include <cstdint>

namespace engine {

// Game time of the frame loop. Set by the loop at the start of each frame.
class Time {
 public:
  // Scaled seconds since start-up, and of the current frame.
  static double time();
  static float deltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static double realtimeSinceStartup();
  // Scaled seconds since the current scene was loaded.
  static double timeSinceLevelLoad();
  // Frames begun since start-up; the first frame is 1.
  static std::int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  // True from the start of a frame loop step until its end: what happens now belongs to a frame.
  static bool inFrame();

  // Called by the frame loop and scene loading only.
  static void BeginFrame(double unscaledDelta);
  static void SetInFrame(bool inFrame);
  static void MarkLevelLoaded();
  static void Reset();
};

} // namespace engine
