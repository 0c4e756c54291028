/*
 * Keeps a record of coins still in the air so that they can be credited early. Fly opens a Flight,
 * shared between the process-wide list and the callbacks handed to UIFlyCoins. Each landing lowers
 * what the flight owes, and completion takes it off the list. SettleAll pays out the listed
 * flights at once; landings after that find their flight settled and credit nothing.
 */
#include "framework/fly/coin_flights.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"
#include "framework/fly/ui_fly_coins.hpp"

namespace VelmoUtils {
namespace {

struct Flight {
  int owed = 0;
  bool settled = false;
  std::function<void(int)> credit;

  void Credit(int coins) {
    if (settled) return;
    // Lowered before the callback, so a handler that reads coinsInFlight() no longer sees this
    // share. With 10 coins and 3 icons owed goes 10, 7, 4, 0.
    owed -= coins;
    if (credit) credit(coins);
  }

  void Settle() {
    if (settled) return;
    // The flight is closed before the callback runs, so a nested Settle or Credit on it returns at
    // once.
    const int rest = owed;
    owed = 0;
    settled = true;
    if (credit && rest != 0) credit(rest);
  }
};

// The per-type reset puts back an empty list, which drops the flights without crediting them.
struct Running {
  std::vector<std::shared_ptr<Flight>> flights;
};

std::vector<std::shared_ptr<Flight>>& Flights() { return engine::ProcessStatic<Running>().flights; }

void Forget(const std::shared_ptr<Flight>& flight) {
  auto& flights = Flights();
  flights.erase(std::remove(flights.begin(), flights.end(), flight), flights.end());
}

} // namespace

void CoinFlights::Fly(const engine::Prefab& coinPref, engine::RectTransform* flyTarget, int instantStep, int coinsCnt,
                      engine::Transform* instantSample, std::function<void(int)> onLanded,
                      std::function<void(int)> credit, std::function<void()> completeCallback) {
  auto flight = std::make_shared<Flight>();
  flight->owed = coinsCnt;
  flight->credit = std::move(credit);
  if (instantStep < 1 || flyTarget == nullptr) {
    if (flyTarget == nullptr) engine::Log::Error("FlyCoins needs a fly target");
    flight->Settle();
    if (completeCallback) completeCallback();
    return;
  }
  Flights().push_back(flight);
  UIFlyCoins::FlyCoins(
      coinPref, flyTarget, instantStep, coinsCnt, instantSample,
      [flight, onLanded = std::move(onLanded)](int share) {
        if (onLanded) onLanded(share);
        flight->Credit(share);
      },
      [flight, completeCallback = std::move(completeCallback)] {
        // After SettleAll the list no longer holds this flight and the erase finds nothing.
        Forget(flight);
        if (completeCallback) completeCallback();
      });
}

void CoinFlights::SettleAll() {
  // Credits raise change events; their handlers may start another fly-in meanwhile.
  std::vector<std::shared_ptr<Flight>> running = std::exchange(Flights(), {});
  for (const auto& flight : running) flight->Settle();
}

int CoinFlights::coinsInFlight() {
  int coins = 0;
  for (const auto& flight : Flights()) coins += flight->owed;
  return coins;
}

int CoinFlights::runningCount() { return static_cast<int>(Flights().size()); }

void CoinFlightsGuard::OnApplicationPause(bool paused) {
  if (paused) CoinFlights::SettleAll();
}

void CoinFlightsGuard::OnApplicationQuit() { CoinFlights::SettleAll(); }

} // namespace VelmoUtils
