/*
 * Checks the accounting of CoinFlights, which credits the coins of a flight share by share as its
 * icons land, or at once when the flight is settled. Flights are tracked in static state, and the
 * fixture's callbacks add the credits to balance. One rule runs through the tests: balance plus
 * coinsInFlight equals what was sent, whichever way the credit comes.
 */
#include "framework/fly/coin_flights.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using VelmoUtils::CoinFlights;

const engine::Prefab kCoin =
    engine::Prefab::UI("coin", [](engine::GameObject& root) { root.AddComponent<engine::Image>(); });

// A counter to fly to and a balance that the credits add to.
class CoinFlightsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* canvas = engine::GameObject::CreateUI("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* counter = engine::GameObject::CreateUI("coin counter", canvas->transform());
    counter->transform()->SetPosition({-300.0f, 820.0f, 0.0f});
    target = counter->rectTransform();
  }

  // Landings are counted apart from credits because the two part company after a settle: icons go
  // on landing without a credit.
  void Fly(int icons, int coins, engine::RectTransform* to) {
    CoinFlights::Fly(
        kCoin, to, icons, coins, nullptr, [this](int) { ++landings; },
        [this](int share) {
          credits.push_back(share);
          balance += share;
        },
        [this] { ++completions; });
  }

  engine::RectTransform* target = nullptr;
  std::vector<int> credits;
  int balance = 0;
  int landings = 0;
  int completions = 0;
};

TEST_F(CoinFlightsTest, LandingsCreditTheirSharesAndTheFlightEnds) {
  Fly(10, 35, target);
  EXPECT_EQ(CoinFlights::runningCount(), 1);
  EXPECT_EQ(CoinFlights::coinsInFlight(), 35);
  RunSeconds(3.0);
  // 35 / 10 is 3, so nine icons bring 27 and the last one the remaining 8.
  EXPECT_EQ(credits, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 8}));
  EXPECT_EQ(landings, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(CoinFlights::runningCount(), 0);
  EXPECT_EQ(CoinFlights::coinsInFlight(), 0);
}

// Settled part way, each flight credits exactly what it still owed, once; its icons still land
// (and show it) but bring nothing more.
TEST_F(CoinFlightsTest, SettlingCreditsTheRestOfEveryFlightOnce) {
  Fly(10, 35, target);
  RunSeconds(1.0);
  Fly(5, 500, target);
  RunSeconds(0.8);  // some of the first flight's icons are home, none of the second's
  const int early = balance;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 35);
  EXPECT_EQ(CoinFlights::coinsInFlight(), 535 - early);

  CoinFlights::SettleAll();
  EXPECT_EQ(balance, 535);
  EXPECT_EQ(CoinFlights::coinsInFlight(), 0);
  EXPECT_EQ(CoinFlights::runningCount(), 0);
  // Nothing is owed any more, so a second settle adds nothing. The 10 + 5 icons still finish their
  // way and call the landing callback.
  CoinFlights::SettleAll();
  RunSeconds(3.0);
  EXPECT_EQ(balance, 535);
  EXPECT_EQ(landings, 15);
  EXPECT_EQ(completions, 2);
}

TEST_F(CoinFlightsTest, ThePauseNotificationSettlesAndResumingDoesNothing) {
  engine::GameObject::Create("guard")->AddComponent<VelmoUtils::CoinFlightsGuard>();
  Fly(10, 35, target);
  RunSeconds(0.5);
  // The settle happens inside SetPaused(true), with no frame run before the check. A flight begun
  // while paused stays in flight when the pause ends.
  engine::Application::SetPaused(true);
  EXPECT_EQ(balance, 35);
  Fly(10, 20, target);
  engine::Application::SetPaused(false);
  EXPECT_EQ(balance, 35);
  EXPECT_EQ(CoinFlights::coinsInFlight(), 20);
}

TEST_F(CoinFlightsTest, TheEndOfTheRunSettlesWhatIsStillInFlight) {
  engine::GameObject::Create("guard")->AddComponent<VelmoUtils::CoinFlightsGuard>();
  Fly(10, 35, target);
  RunSeconds(0.5);
  // Makes sure some coins are still owed, or the check after NotifyQuit would prove nothing.
  ASSERT_LT(balance, 35);
  engine::Application::NotifyQuit();
  EXPECT_EQ(balance, 35);
  EXPECT_EQ(CoinFlights::coinsInFlight(), 0);
  EXPECT_EQ(CoinFlights::runningCount(), 0);
}

// No icon can fly: the coins are not left hanging in the air.
TEST_F(CoinFlightsTest, WithNothingToFlyTheAmountIsCreditedAtOnce) {
  // Zero icons and a null target both credit the full amount and complete within the call, with no
  // frame run.
  Fly(0, 40, target);
  Fly(10, 25, nullptr);
  EXPECT_EQ(credits, (std::vector<int>{40, 25}));
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(CoinFlights::runningCount(), 0);
}

} // namespace
} // namespace framework_test
