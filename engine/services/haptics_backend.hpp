#pragma once

namespace engine {

// What makes the device vibrate. Main thread only.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;

  virtual void Light() = 0;
  virtual void Medium() = 0;
  // intensity and sharpness in 0..1, duration in seconds.
  virtual void Continuous(float intensity, float sharpness, float duration) = 0;
};

} // namespace engine
