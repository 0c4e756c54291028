#pragma once

// How long an effect takes to travel a number of cells. The first generation's erase, drop and
// lightning timing and the second generation's lightning chain share this one curve.
class StepTimeCurve final {
 public:
  StepTimeCurve() = delete;

  // Below _x cells the effect starts at _vo cells a second and speeds up by _a cells a second
  // squared; from _x cells on it keeps _va. Both branches meet at 0.5 s, moving at _vt.
  static constexpr float _x = 10.0f;
  static constexpr float _vo = 10.0f;
  static constexpr float _a = 40.0f;
  static constexpr float _va = 20.0f;
  static constexpr float _vt = 30.0f;

  // Seconds for step cells: (sqrt(80 step + 100) - 10) / 40 below _x, step / 20 otherwise.
  static float GetStepTime(float step);
};
