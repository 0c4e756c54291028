#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"
#include "game/board/creatures/creature_flight.hpp"

namespace Test_Version {

// On the objects of BatStatePool: a bat whose bubble's bat state broke flies off the board,
// to the side opposite the one it starts on, and goes back to its pool.
class _BatController final : public engine::Component {
 public:
  static constexpr engine::Vector3 exitPosition1 = CreatureFlight::exitPosition1;
  static constexpr engine::Vector3 exitPosition2 = CreatureFlight::exitPosition2;

  // Where a bat at x leaves (x = 0 leaves on the left).
  static engine::Vector3 ExitFor(float x) { return x < 0.0f ? exitPosition2 : exitPosition1; }

  void OutGround();
};

} // namespace Test_Version
