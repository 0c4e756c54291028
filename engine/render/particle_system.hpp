#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// The settings and play state of a burst of particles (sparks of a popped bubble). The
// window backend draws the particles from these; nothing is simulated here beyond the clock.
class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;  // plays each time the object becomes active
    Color startColor;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles a second
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  Color startColor() const { return main_.startColor; }
  void SetStartColor(Color color) { main_.startColor = color; }

  // Starts from time 0 unless already playing. withChildren: particle systems below too.
  void Play(bool withChildren = true);
  // Emission ends; the time stays where it was.
  void Stop(bool withChildren = true);
  // Drops the particles in flight (the backend watches clearCount()).
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  std::uint32_t clearCount() const { return clearCount_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn&& fn);

  MainModule main_;
  EmissionModule emission_;
  bool playing_ = false;
  float time_ = 0.0f;
  std::uint32_t clearCount_ = 0;
};

} // namespace engine
