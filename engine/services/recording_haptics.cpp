/*
 * Counts a continuous pulse and keeps its values, overwriting those of the last.
 */
#include "engine/services/recording_haptics.hpp"

namespace engine {

void RecordingHaptics::Continuous(float intensity, float sharpness, float duration) {
  ++continuousCount_;
  lastContinuous_ = {intensity, sharpness, duration};
}

} // namespace engine
