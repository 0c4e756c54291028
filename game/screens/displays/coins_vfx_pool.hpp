#pragma once

#include "engine/core/transform.hpp"
#include "framework/pools/velmo_object_pool.hpp"

// The coin-collect effect shown at the coin counter as each flying coin lands; every coin
// fly-in of both generations takes it from here, so it lives outside either namespace.
class CoinsVfxPool final : public VelmoUtils::ObjectPool<CoinsVfxPool> {
 public:
  // How long an effect stays out before it goes back.
  static constexpr float kFlyInRecycleDelay = 1.5f;  // the second generation's fly-ins
  static constexpr float kShopRecycleDelay = 0.5f;   // the first generation's shops

  // One effect under the coin counter, back in the pool recycleDelay seconds of game time
  // later. Nothing without a pool in the scene or a counter.
  static void ShowCollect(engine::Transform* coinCounter, float recycleDelay);
};
