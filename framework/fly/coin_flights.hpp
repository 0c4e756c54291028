#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"

namespace VelmoUtils {

// Every coin fly-in of the screens and the coins each still owes. An arriving icon credits its
// share; settling credits what is still in flight at once, and the icons that land after that
// credit nothing, so coins in the air are never lost when the game is paused or left.
class CoinFlights final {
 public:
  CoinFlights() = delete;

  // UIFlyCoins::FlyCoins, the credit kept here: each landing runs onLanded(share) (its sound,
  // pulse and flare), then credit(share) unless the flight was settled. With nothing to fly
  // (instantStep < 1, no target) the whole amount is credited at once.
  static void Fly(const engine::Prefab& coinPref, engine::RectTransform* flyTarget, int instantStep, int coinsCnt,
                  engine::Transform* instantSample, std::function<void(int)> onLanded,
                  std::function<void(int)> credit, std::function<void()> completeCallback = {});

  // Credits the rest of every running fly-in now. Run on pause and at the end of the run.
  static void SettleAll();

  // Coins of running fly-ins not yet credited.
  static int coinsInFlight();
  static int runningCount();
};

// Settles every coin fly-in when the application is paused or the run ends; one lives in the
// scene.
class CoinFlightsGuard final : public engine::Component {
 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

} // namespace VelmoUtils
