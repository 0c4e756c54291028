/*
 * Sends each pulse to the backend that Active picks: none while switched off, else the installed
 * one, else the recorder. Pulses sent while off are dropped, not kept for later.
 */
#include "engine/services/haptics.hpp"

#include <utility>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

struct HapticsState {
  RecordingHaptics recorder;
  std::unique_ptr<HapticsBackend> installed;
  bool enabled = true;
};

struct HapticsTag {};

HapticsState& State() { return ProcessStatic<HapticsTag, HapticsState>(); }

// nullptr while switched off.
HapticsBackend* Active() {
  HapticsState& s = State();
  if (!s.enabled) return nullptr;
  // The recorder is part of the state, so its counts survive a change of backend.
  return s.installed ? s.installed.get() : &s.recorder;
}

} // namespace

void Haptics::Light() {
  if (HapticsBackend* b = Active()) b->Light();
}

void Haptics::Medium() {
  if (HapticsBackend* b = Active()) b->Medium();
}

void Haptics::Continuous(float intensity, float sharpness, float duration) {
  if (HapticsBackend* b = Active()) b->Continuous(intensity, sharpness, duration);
}

bool Haptics::enabled() { return State().enabled; }

void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) { State().installed = std::move(backend); }

RecordingHaptics& Haptics::recorder() { return State().recorder; }

// Also turns the switch back on, destroys the installed backend and sets the recorder's counts to
// zero.
void Haptics::Reset() { State() = HapticsState{}; }

} // namespace engine
