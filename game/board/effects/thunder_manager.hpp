#pragma once

#include <queue>

#include "engine/math/vector.hpp"
#include "framework/singletons/singleton_mono.hpp"

namespace Test_Version {

// Draws a thunder bubble's lightning chain: one segment from ThunderChainPool per link, each at
// its own moment, so the lightning travels along the chain. It only draws; which cells go, and
// when, is level play's business. It sits in the board's local frame, so chain points are
// board-local positions.
class _ThunderManager final : public VelmoUtils::SingletonMono<_ThunderManager> {
 public:
  // How long a segment stays before it goes back to its pool.
  static constexpr float kSegmentSeconds = 1.0f;

  // Set once the first point was queued.
  bool isInit = false;
  // Chain points in order, in this object's local space.
  std::queue<engine::Vector3> trackPositions;

  // Appends a chain point; the first point queued starts the queue.
  void AddThunderTrack(engine::Vector3 point);
  // Empties the queue and, for two or more points, schedules one segment per link: link i
  // (from point i - 1 to point i) appears GetStepTime(baseStep + i) + delayTime seconds from now.
  void CreateThunder(int baseStep, float delayTime);

  // The segment's turn about z, in degrees: the signed angle from (-1, 0) to the link's
  // direction in x and y, so the segment's -x axis points along the link; 0 for a link of no length.
  static float LinkRotation(engine::Vector3 direction);
};

} // namespace Test_Version
