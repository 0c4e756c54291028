#pragma once

#include "engine/util/event.hpp"

namespace Test_Version {

// What the shooter needs of level play: the level-end event it empties itself on, and the
// colour mask level play picks for each fill. Level play implements it; tests fake it.
class ShooterPlay {
 public:
  ShooterPlay() = default;
  ShooterPlay(const ShooterPlay&) = delete;
  ShooterPlay& operator=(const ShooterPlay&) = delete;
  virtual ~ShooterPlay() = default;

  // Raised once per level end; the shooter gives its bubbles back to the factory.
  virtual engine::Event<>& onGameEnd() = 0;
  // The colours the next fill draws from; 0 (no choice yet) lets the fill fall back to the
  // colours left on the board.
  virtual int calculateEdgeColor() { return 0; }
};

} // namespace Test_Version
