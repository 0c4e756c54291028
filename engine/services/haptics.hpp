#pragma once

#include <memory>

#include "engine/services/haptics_backend.hpp"
#include "engine/services/recording_haptics.hpp"

namespace engine {

// Vibration pulses, behind the player's on/off switch: while off, no pulse reaches the
// backend. Main thread only.
class Haptics final {
 public:
  Haptics() = delete;

  static void Light();
  static void Medium();
  static void Continuous(float intensity, float sharpness, float duration);

  // On by default.
  static bool enabled();
  static void SetEnabled(bool enabled);

  // nullptr: back to the built-in recorder.
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  static RecordingHaptics& recorder();
  static void Reset();
};

} // namespace engine
