#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable random stream (--seed). Its own generator, so a seed gives the same
// sequence on every platform and standard library. Main thread only.
class Random final {
 public:
  Random() = delete;

  // Restarts the stream from this seed.
  static void InitState(std::uint32_t seed);
  // The seed the stream last started from.
  static std::uint32_t seed();

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float between the two ends, both included; either order works.
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1], both ends included.
  static float value();

  // Back to the start-up stream: seed 0.
  static void Reset();
};

} // namespace engine
