#pragma once

#include <functional>

#include "engine/math/vector.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

// Kicks a vector value towards start + punch and lets it swing back and settle at the start.
// vibrato: swings per second; elasticity (0..1): how far a swing goes past the start on the
// way back (0: never past it, 1: as far as it went out).
class PunchTweener final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  PunchTweener(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato, float elasticity);

  // Share of the punch applied at progress p: a decaying wave of `swings` half waves.
  static float Envelope(float p, int swings, float elasticity);

 protected:
  void Begin() override;
  void Evaluate(double time, bool forward) override;
  double SpeedDistance() const override { return punch_.magnitude(); }

 private:
  Getter getter_;
  Setter setter_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 start_;
  int swings_ = 1;
};

} // namespace engine
