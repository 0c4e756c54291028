/*
 * Reads the revive tables through one shared helper that clamps the index first, so no count reads
 * outside a table.
 */
#include "game/data/constants/game_constants.hpp"

#include <algorithm>
#include <cstddef>

namespace Test_Version {

namespace {

template <class T, std::size_t N>
T ClampedAt(const std::array<T, N>& table, int index) {
  return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

} // namespace

// Attempts count from 1: attempt 5 reads index 4 and gives 10 steps.
int _GameConstants::GetReviveSteps(int attemptsAtLevel) { return ClampedAt(ReviveSteps, attemptsAtLevel - 1); }

int _GameConstants::GetReviveCost(int revivesTaken) { return ClampedAt(ReviveCosts, revivesTaken); }

PropType _GameConstants::GetRevivePropMask(int revivesTaken) { return ClampedAt(RevivePropMasks, revivesTaken); }

} // namespace Test_Version
