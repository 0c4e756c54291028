/*
 * Declares a haptics backend that turns pulses into counters, which callers can read back to see
 * what was asked for.
 */
#pragma once

#include "engine/services/haptics_backend.hpp"

namespace engine {

// The desktop stand-in: feels nothing, counts every pulse.
class RecordingHaptics final : public HapticsBackend {
 public:
  struct ContinuousPulse {
    float intensity = 0.0f;
    float sharpness = 0.0f;
    float duration = 0.0f;
  };

  void Light() override { ++lightCount_; }
  void Medium() override { ++mediumCount_; }
  void Continuous(float intensity, float sharpness, float duration) override;

  int lightCount() const { return lightCount_; }
  int mediumCount() const { return mediumCount_; }
  int continuousCount() const { return continuousCount_; }
  const ContinuousPulse& lastContinuous() const { return lastContinuous_; }

 private:
  int lightCount_ = 0;
  int mediumCount_ = 0;
  int continuousCount_ = 0;
  // Zeros until the first continuous pulse; continuousCount() tells that case from a pulse whose
  // values were zero.
  ContinuousPulse lastContinuous_;
};

} // namespace engine
