/*
 * Picks a side exit and builds the dipping Bezier curve that carries a creature there at a set
 * speed.
 */
#include "game/board/creatures/creature_flight.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_shortcuts.hpp"

namespace Test_Version::CreatureFlight {

engine::Vector3 OwnSide(float x) { return x < 0.0f ? exitPosition1 : exitPosition2; }

std::array<engine::Vector3, 3> getOutPath(engine::Vector3 origin, engine::Vector3 target, float angleDegrees) {
  const float dx = target.x - origin.x;
  // With p1 at 0.167 of dx, this depth makes the curve start out at angleDegrees below the
  // horizontal. From (0, 0) to (9, 10) at 50 degrees, h is about 1.79; with dx = 0 there is no
  // dip.
  const float h = std::fabs(dx) * 0.167f * std::tan(angleDegrees * std::numbers::pi_v<float> / 180.0f);
  const engine::Vector3 p1{origin.x + 0.167f * dx, origin.y - h, origin.z};
  const engine::Vector3 p2{origin.x + 0.5f * dx, origin.y - h, origin.z};
  return {target, p1, p2};
}

engine::Tween* FlyOut(engine::Transform* transform, engine::Vector3 target) {
  const std::array<engine::Vector3, 3> curve = getOutPath(transform->position(), target, kOutAngle);
  // kOutSpeed stands in the duration argument; SetSpeedBased makes it count as units per second.
  return engine::tween::DOPath(transform, std::vector<engine::Vector3>(curve.begin(), curve.end()), kOutSpeed,
                               engine::PathType::CubicBezier)
      ->SetSpeedBased()
      ->SetEase(engine::Ease::InSine)
      ->SetTarget(transform);
}

} // namespace Test_Version::CreatureFlight
