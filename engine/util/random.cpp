#include "engine/util/random.hpp"

#include <algorithm>

#include "engine/util/process_static.hpp"

namespace engine {
namespace {

// PCG32 (XSH RR): 64-bit state, 32-bit output. Fixed stream constant, so only the seed matters.
class Pcg32 {
 public:
  void Seed(std::uint64_t initState) {
    state_ = 0;
    Next();
    state_ += initState;
    Next();
  }

  std::uint32_t Next() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }

  // Unbiased value in [0, bound), bound > 0: rejects the few low draws that would favour
  // small results.
  std::uint32_t Below(std::uint32_t bound) {
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
      std::uint32_t r = Next();
      if (r >= threshold) {
        return r % bound;
      }
    }
  }

 private:
  static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
  static constexpr std::uint64_t kIncrement = (54ull << 1u) | 1u;
  std::uint64_t state_ = 0;
};

struct State {
  Pcg32 generator;
  std::uint32_t seed = 0;
  State() { generator.Seed(0); }
};

State& GetState() { return ProcessStatic<State>(ResetStep::Random, &Random::Reset); }

} // namespace

void Random::InitState(std::uint32_t seed) {
  State& state = GetState();
  state.seed = seed;
  state.generator.Seed(seed);
}

std::uint32_t Random::seed() { return GetState().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // The span of two ints always fits 32 unsigned bits.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + GetState().generator.Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  float result = minInclusive + (maxInclusive - minInclusive) * t;
  // Rounding may step just past an end; keep the promise that both ends bound the result.
  return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value() {
  // Divide by the largest draw, not 2^32, so 1 is reachable.
  return static_cast<float>(static_cast<double>(GetState().generator.Next()) / 4294967295.0);
}

void Random::Reset() { InitState(0); }

} // namespace engine
