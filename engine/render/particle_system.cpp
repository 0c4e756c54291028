/*
 * Runs the clock and play state of particle systems; playing, stopping and clearing can spread
 * over a subtree through one shared visitor. Enabling may start playback, and Update then advances
 * the time until a loop wraps or a single cycle ends. Clearing only raises a counter.
 */
#include "engine/render/particle_system.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

template <class Fn>
void VisitBelow(Transform* transform, Fn& fn) {
  for (Transform* child : transform->children()) {
    // A destroyed child is skipped together with everything below it.
    if (child->gameObject()->IsDestroyed()) continue;
    for (ParticleSystem* system : child->gameObject()->GetComponents<ParticleSystem>()) fn(*system);
    VisitBelow(child, fn);
  }
}

} // namespace

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
  fn(*this);
  if (withChildren) VisitBelow(transform(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& system) {
    if (system.playing_) return;
    system.playing_ = true;
    system.time_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& system) { system.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& system) { ++system.clearCount_; });
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) {
    // Play ignores a system that is already playing, so the flag is dropped first to restart the
    // clock at 0.
    playing_ = false;
    Play(false);
  }
}

void ParticleSystem::Update() {
  if (!playing_) return;
  float delta = main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  time_ += delta * main_.simulationSpeed;
  // Handled before the wrap below, because fmod by zero gives NaN.
  if (main_.duration <= 0.0f) {
    if (!main_.loop) playing_ = false;
    time_ = 0.0f;
    return;
  }
  if (time_ < main_.duration) return;
  if (main_.loop) {
    // The overshoot carries over: 5.3 s in a 5 s cycle goes on at 0.3 s.
    time_ = std::fmod(time_, main_.duration);
  } else {
    time_ = main_.duration;
    playing_ = false;
  }
}

} // namespace engine
