#pragma once

#include "framework/pools/velmo_object_pool.hpp"

namespace Test_Version {

// The trails that fly from a booster of "game use prop" to the bubbles it changes; each copy
// of the template has an animator with the state kMoveOutState, played as it arrives.
class MotionVfxPool final : public VelmoUtils::ObjectPool<MotionVfxPool> {
 public:
  static constexpr const char* kMoveOutState = "powerup_move_out";
};

} // namespace Test_Version
