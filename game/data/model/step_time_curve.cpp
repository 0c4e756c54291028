#include "game/data/model/step_time_curve.hpp"

#include <cmath>

float StepTimeCurve::GetStepTime(float step) {
  // Solves step = _vo t + _a t^2 / 2 for t; anything not below _x (NaN too) takes the flat branch.
  if (step < _x) return (std::sqrt(2.0f * _a * step + _vo * _vo) - _vo) / _a;
  return step / _va;
}
