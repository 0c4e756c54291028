/*
 * Collects the keys of the board cells whose plain or two-coloured bubble has no state set, and
 * draws random cells from a list of such keys, handing each to a callback and removing it from the
 * caller's list so that later draws cannot repeat it.
 */
#include "game/play/controller/game_manager.hpp"

#include <cstddef>
#include <iterator>

#include "engine/util/random.hpp"

namespace Test_Version {

std::vector<int> _GameManager::getColorPoints() const {
  std::vector<int> points;
  for (int row = board_.baseRow; row <= board_.topRow; ++row) {
    for (int col = 0; col < _maxShownCol; ++col) {
      const _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
      if (bubble == nullptr || static_cast<int>(bubble->StateMask()) != 0) continue;
      const BubbleType type = bubble->BubbleType();
      if (type == BubbleType::Color || type == BubbleType::Bicolor) {
        points.push_back(HexGrid::rowColToHashKey(row, col));
      }
    }
  }
  return points;
}

void _GameManager::randGetBubble(std::vector<int>& points, int count, const std::function<void(int, int)>& action) {
  int row = 0;
  int col = 0;
  // Too short a list is used up in its own order without any draw; with exactly count keys the
  // loop below empties it in random order.
  if (static_cast<int>(points.size()) < count) {
    for (const int key : points) {
      HexGrid::hashKeyToRowCol(key, row, col);
      if (action) action(row, col);
    }
    points.clear();
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int index = engine::Random::Range(0, static_cast<int>(points.size()));
    const auto picked = std::next(points.begin(), static_cast<std::ptrdiff_t>(index));
    HexGrid::hashKeyToRowCol(*picked, row, col);
    points.erase(picked);
    if (action) action(row, col);
  }
}

} // namespace Test_Version
