// The daily free coins on the home page: the entry's claims and wait, both popups and their
// coins, as the scene builds them.
#include "app/scenes/free_coin_screens.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/display_parts.hpp"
#include "app/scenes/main_pages.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/shop_screens.hpp"
#include "app/scenes/ui_parts.hpp"
#include "app/state_dump.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "framework/fly/coin_flights.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/timers/free_coin_wait_timer.hpp"
#include "game/data/timers/timer_manager.hpp"
#include "game/screens/free_coins/free_coin_daily.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "tests/app/main_window_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_ApplicationModel;
using Test_Version::_FreeCoinDailyEntry;
using Press = engine::Button::PressResult;

// PressPath and Find take object names joined by slashes from the root down, so renaming an object
// in the scene builders breaks these paths.
constexpr const char* kEntry = "windows/main window/content/home page/free coins entry";
constexpr const char* kReward = "popups/free coins daily pop/panel/reward button";
constexpr const char* kClose = "popups/free coins daily pop/panel/close button";
constexpr const char* kContinue = "popups/free coins daily complete pop/panel/continue button";
constexpr const char* kCompleteClose = "popups/free coins daily complete pop/panel/close button";
// 2027-01-15 08:00 UTC.
constexpr std::int64_t kNowMillis = 1800000000LL * 1000;


// Sets up the main window, the popups, adverts, timers and coin flights together, because a claim
// passes through all of them. Time comes from a manual clock, which makes waits and day changes
// repeatable.
class FreeCoinScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    // Installed before any timer or window exists, so none of them starts from the machine's real
    // time.
    engine::WallClock::Set(clock);
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    engine::GameObject::Create("lives")->AddComponent<Test_Version::_LifeTimerManager>();
    engine::GameObject::Create("coin flights")->AddComponent<VelmoUtils::CoinFlightsGuard>();
    engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
    engine::GameObject* timerRoot = engine::GameObject::Create("timer manager");
    // The root stays inactive while its timer is created and listed, so the manager already has
    // its full list when the root is switched on.
    timerRoot->SetActive(false);
    auto* timers = timerRoot->AddComponent<Test_Version::_TimerManager>();
    // The timer object's name is the wait timer's key, taken from the game constants and not typed
    // again here.
    timers->timers = {engine::GameObject::Create(Test_Version::_GameConstants::FREE_COIN_WAIT_TIMER_KEY,
                                                 timerRoot->transform())
                          ->AddComponent<Test_Version::_FreeCoinWaitTimer>()};
    timerRoot->SetActive(true);

    windows = testing::PlaceMainWindowScene();

    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceDisplayPools(canvas->transform());
    window = engine::FindObjectOfType<Test_Version::_MainWindow>(true);
    // A fatal failure in SetUp keeps the test body from running, and the window is dereferenced on
    // the next line.
    ASSERT_NE(window, nullptr);
    // The popups are given the window's own coin and landing target, which is why the main window
    // scene has to be placed first.
    PlaceFreeCoinScreens(canvas->transform(), window->coinPref, window->coinsTarget.Get());
    canvas->AddComponent<PopupManager>();
    // Starting from zero lets the tests compare the balance with plain totals such as 100 or 300.
    _ApplicationModel::SetCoinsCnt(0);
    windows->ShowWindow("main window");
    RunFrames(2);
  }

  // The base tears the scene down while the manual clock is still installed. Only then is the
  // clock released, so that later tests do not inherit it.
  void TearDown() override {
    EngineTest::TearDown();
    engine::WallClock::Set(nullptr);
  }

  // Rebuilds the state from the live scene at each call, with an empty log ring, so a result must
  // be fetched again after time has moved.
  static nlohmann::ordered_json Dump() {
    LogRing log;
    return BuildDump(log);
  }
  // Indexing a missing key of this temporary object yields null, so a hidden entry can be compared
  // with nullptr whether its key is absent or null.
  static nlohmann::ordered_json Entry() { return Dump()["freeCoinEntry"]; }
  static std::string Text(const char* path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object != nullptr ? object->GetComponent<engine::Text>()->text() : "<none>";
  }
  static std::string TimesText() { return Text("windows/main window/content/home page/free coins entry/times"); }
  static std::string WaitText() { return Text("windows/main window/content/home page/free coins entry/wait timer"); }

  // Opens the daily popup from the entry and watches its advert to the end.
  void Claim() {
    // A failed assertion in this helper returns from the helper alone, and the calling test goes
    // on to its own checks.
    ASSERT_EQ(engine::Button::PressPath(kEntry), Press::Pressed);
    RunSeconds(0.6);
    // The outcome has to be chosen before the press, because the press is what starts the advert.
    engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
    ASSERT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
    // Three frames let the advert end and the claim be booked. The coins may still be flying, so
    // callers wait longer before they check the balance.
    RunFrames(3);
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kNowMillis);
  WindowManger* windows = nullptr;
  Test_Version::_MainWindow* window = nullptr;
};

TEST_F(FreeCoinScreensTest, ThreeClaimsPayThreeHundredWithAWaitAfterTheFirstTwo) {
  EXPECT_EQ(Entry(), (nlohmann::ordered_json{{"state", 1}, {"times", 3}, {"waitSeconds", 0}}));
  EXPECT_EQ(TimesText(), "3/3");

  // The loop variable is the number of claims left afterwards. With 2 left the balance is (3 - 2)
  // * 100 = 100, and with 1 left it is 200.
  for (const int left : {2, 1}) {
    Claim();
    EXPECT_EQ(Entry(), (nlohmann::ordered_json{{"state", 0}, {"times", left}, {"waitSeconds", 1800}})) << left;
    EXPECT_EQ(TimesText(), std::to_string(left) + "/3");
    EXPECT_EQ(WaitText(), "30:00");
    // Time for the coins to land. The claim count and the wait are checked before this, as they
    // change at once.
    RunSeconds(3.0);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), (3 - left) * 100) << left;
    // Cooling down: the touch opens nothing.
    ASSERT_EQ(engine::Button::PressPath(kEntry), Press::Pressed);
    RunFrames(2);
    EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array());
    // A full wait on top of the three seconds already spent, so the entry is surely ready for the
    // next claim.
    RunSeconds(1800.0);
    EXPECT_EQ(Entry()["state"], 1) << left;
  }

  // The third claim leads to a separate popup instead of paying directly, so its coins wait for a
  // button there.
  Claim();
  EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array({"free coins daily complete pop"}));
  // Close and Continue pay once between them.
  ASSERT_EQ(engine::Button::PressPath(kContinue), Press::Pressed);
  // Any result but Pressed will do here: what matters is that the other button can no longer be
  // used once one has been taken.
  EXPECT_NE(engine::Button::PressPath(kCompleteClose), Press::Pressed);
  RunSeconds(3.0);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 300);
  EXPECT_EQ(VelmoUtils::CoinFlights::coinsInFlight(), 0);
  EXPECT_EQ(Entry(), nullptr);  // none left today: hidden
}

TEST_F(FreeCoinScreensTest, TheLastClaimsPopupPaysOnceFromEitherButton) {
  for (const char* first : {kContinue, kCompleteClose}) {
    _ApplicationModel::SetCoinsCnt(0);
    // One claim left and a stamp one second in the past: the next claim is the last of the day and
    // has no wait before it.
    _ApplicationModel::SetFreeCoinDailyTimes(1);
    _ApplicationModel::SetFreeCoinWaitStamp(_ApplicationModel::CurrTimeStamp() - 1);
    // Leaving the main window and coming back makes the entry show the values just written to the
    // model.
    windows->ShowWindow("game window");
    RunSeconds(1.0);
    windows->ShowWindow("main window");
    RunSeconds(1.0);
    Claim();
    ASSERT_EQ(engine::Button::PressPath(first), Press::Pressed) << first;
    // The result of the second press is ignored on purpose. The balance decides, as a double
    // payment would give 200.
    engine::Button::PressPath(first);
    RunSeconds(3.0);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100) << first;
  }
}

TEST_F(FreeCoinScreensTest, AnAdvertClosedEarlyGrantsNothingAndTheRewardWorksAgain) {
  ASSERT_EQ(engine::Button::PressPath(kEntry), Press::Pressed);
  RunSeconds(0.6);
  // An advert closed early must leave the claim, the coins and the open popup as they were, so
  // that the player can try again without going back to the entry.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Close);
  ASSERT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
  RunSeconds(3.0);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);
  EXPECT_EQ(_ApplicationModel::FreeCoinDailyTimes(), 3);
  EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array({"free coins daily pop"}));

  // A double press starts one advert and pays one claim.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ASSERT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
  engine::Button::PressPath(kReward);
  RunSeconds(3.0);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100);
  EXPECT_EQ(_ApplicationModel::FreeCoinDailyTimes(), 2);
}

TEST_F(FreeCoinScreensTest, CloseDismissesWithoutPaying) {
  ASSERT_EQ(engine::Button::PressPath(kEntry), Press::Pressed);
  RunSeconds(0.6);
  ASSERT_EQ(engine::Button::PressPath(kClose), Press::Pressed);
  RunSeconds(1.0);
  EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array());
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);
  EXPECT_EQ(_ApplicationModel::FreeCoinDailyTimes(), 3);
}

TEST_F(FreeCoinScreensTest, AWaitStampInThePastShowsTheEntryActive) {
  // The model is changed while another window is up, so the entry meets the past stamp on its
  // return and not halfway through a countdown.
  windows->ShowWindow("game window");
  RunSeconds(1.0);
  _ApplicationModel::SetFreeCoinDailyTimes(2);
  _ApplicationModel::SetFreeCoinWaitStamp(_ApplicationModel::CurrTimeStamp() - 60);
  windows->ShowWindow("main window");
  RunSeconds(1.0);
  EXPECT_EQ(Entry(), (nlohmann::ordered_json{{"state", 1}, {"times", 2}, {"waitSeconds", 0}}));
}

TEST_F(FreeCoinScreensTest, ANewDayAndAPageChangeBringBackThreeClaims) {
  for (int i = 0; i < 3; ++i) {
    Claim();
    // After the third claim the completion popup is open and has to be closed, whereas the first
    // two leave nothing in the way.
    if (i == 2) {
      ASSERT_EQ(engine::Button::PressPath(kContinue), Press::Pressed);
    }
    RunSeconds(1800.0);
  }
  EXPECT_EQ(Entry(), nullptr);
  // Jumps the clock a whole day without running frames. The page change that follows is then what
  // brings the claims back.
  clock->AdvanceMillis(24LL * 3600 * 1000);
  window->OrderedPage(0, false);
  RunSeconds(1.0);
  window->OrderedPage(1, false);
  RunSeconds(1.0);
  EXPECT_EQ(Entry(), (nlohmann::ordered_json{{"state", 1}, {"times", 3}, {"waitSeconds", 0}}));
  EXPECT_EQ(TimesText(), "3/3");
}

TEST_F(FreeCoinScreensTest, EachShopOfferShownUsesOneAndItsRewardPaysOnce) {
  constexpr const char* kShopReward = "popups/free coins shop pop/panel/reward button";
  constexpr const char* kShopClose = "popups/free coins shop pop/panel/close button";
  // Two offers to begin with: the first showing leaves 1 and the second leaves 0, whatever the
  // player does inside them.
  EXPECT_EQ(_ApplicationModel::FreeCoinShopTimes(), 2);
  // Closed without watching: the offer is used all the same.
  PopupManager::Instance()->ShowPop("free coins shop pop");
  RunSeconds(0.6);
  ASSERT_EQ(engine::Button::PressPath(kShopClose), Press::Pressed);
  RunSeconds(1.0);
  EXPECT_EQ(_ApplicationModel::FreeCoinShopTimes(), 1);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);

  PopupManager::Instance()->ShowPop("free coins shop pop");
  RunSeconds(0.6);
  // The early close keeps this second offer open, so the retry below belongs to the same showing
  // and uses up no further offer.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Close);
  ASSERT_EQ(engine::Button::PressPath(kShopReward), Press::Pressed);
  RunSeconds(1.0);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);
  EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array({"free coins shop pop"}));
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ASSERT_EQ(engine::Button::PressPath(kShopReward), Press::Pressed);
  // A repeat press that must not pay again: the total stays at 100.
  engine::Button::PressPath(kShopReward);
  RunSeconds(3.0);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100);
  EXPECT_EQ(_ApplicationModel::FreeCoinShopTimes(), 0);
  EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array());
}

} // namespace
} // namespace app
