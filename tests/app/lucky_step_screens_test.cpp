// The lucky step offer as the game's scene builds it: what an advert grants, that presses made
// before the advert answers count once, and that the entry hides on the grant even while the
// moves stay low.

#include "app/scenes/lucky_step_screens.hpp"

#include <gtest/gtest.h>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/button.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/lucky_step/lucky_step_entry.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Press = engine::Button::PressResult;
using Test_Version::_ApplicationModel;

// These paths are built from object names: the canvas and entry names come from SetUp, so renaming
// either there means changing kEntry too.
constexpr const char* kEntry = "windows/lucky step entry";
constexpr const char* kReward = "popups/lucky step pop/panel/reward button";
constexpr const char* kClose = "popups/lucky step pop/panel/close button";

class LuckyStepScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before any object is created here, and the entry gets its button
    // while switched off. The popup canvas is filled before its manager is added, and one frame is
    // run before a test starts.
    EngineTest::SetUp();
    RegisterSpriteLooks();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
    engine::GameObject* windows = ui::MakeCanvas("windows", 0);
    entry = engine::GameObject::CreateUI("lucky step entry", windows->transform());
    ui::Place(entry, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // Wired while off, as the scene wires it: the entry binds its button when switched on.
    entry->SetActive(false);
    auto* button = entry->AddComponent<engine::Button>();
    entry->AddComponent<Test_Version::_LuckyStepEntry>()->touchBtn = button;
    entry->SetActive(true);
    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceLuckyStepScreens(canvas->transform());
    popups = canvas->AddComponent<PopupManager>();
    // Five daily grants are left at the start of a test, so one grant shows as 4 and an untouched
    // count as 5.
    _ApplicationModel::SetLuckySetpDailyTimes(5);
    RunFrames(1);
  }

  // The entry's touch, then until the popup takes presses.
  void Open() {
    // A failed ASSERT in this helper returns from the helper alone; the test that called it
    // carries on with its next line.
    ASSERT_EQ(engine::Button::PressPath(kEntry), Press::Pressed);
    RunSeconds(0.5);
    ASSERT_EQ(popups->CurrShowCount(), 1);
  }

  engine::GameObject* entry = nullptr;
  PopupManager* popups = nullptr;
};

// Two moves plus the three granted make 5, and the daily count falls from 5 to 4. A second grant
// would show as 8 moves and 3 times left.
TEST_F(LuckyStepScreensTest, AnEarnedAdvertGrantsOnceHowEverOftenRewardIsPressed) {
  _ApplicationModel::SetSurplusStep(2);
  Open();
  // The outcome is scripted before the press, because the press is what asks for the advert.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  EXPECT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
  // The result of this press is deliberately not compared; what matters is the single advert call
  // counted below.
  engine::Button::PressPath(kReward);  // before the advert has answered
  RunSeconds(0.5);
  EXPECT_EQ(engine::Adverts::scripted().calls().size(), 1u);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 5);
  EXPECT_EQ(_ApplicationModel::LuckySetpDailyTimes(), 4);
  EXPECT_TRUE(_ApplicationModel::LuckyStepFlag());
  EXPECT_EQ(popups->CurrShowCount(), 0);
  // Five moves would still show it: the grant itself hides it.
  EXPECT_FALSE(entry->activeSelf());
}

// The popup is opened once and stays up through all three unearned outcomes, so each round also
// shows that the previous one left the reward button usable. The last press earns the advert: 4 +
// 3 = 7 moves, 5 - 1 = 4 times left.
TEST_F(LuckyStepScreensTest, AnAdvertNotEarnedKeepsTheOfferAndItsButtonWorking) {
  _ApplicationModel::SetSurplusStep(4);
  Open();
  for (engine::AdvertOutcome outcome :
       {engine::AdvertOutcome::Close, engine::AdvertOutcome::Skip, engine::AdvertOutcome::None}) {
    // Labels a failure with the outcome's number, since the assertions are the same in each round.
    SCOPED_TRACE(static_cast<int>(outcome));
    engine::Adverts::SetNextOutcome(outcome);
    EXPECT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
    RunSeconds(0.5);
    EXPECT_EQ(_ApplicationModel::SurplusStep(), 4);
    EXPECT_EQ(_ApplicationModel::LuckySetpDailyTimes(), 5);
    EXPECT_FALSE(_ApplicationModel::LuckyStepFlag());
    EXPECT_EQ(popups->CurrShowCount(), 1);
    EXPECT_TRUE(entry->activeSelf());
  }
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  EXPECT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 7);
  EXPECT_EQ(_ApplicationModel::LuckySetpDailyTimes(), 4);
}

// No frame runs between the two presses, so the reward press arrives while the popup is still
// closing. It must not ask for an advert.
TEST_F(LuckyStepScreensTest, CloseThenRewardInOneFrameGrantsNothingAndTheNextShowIsArmed) {
  _ApplicationModel::SetSurplusStep(4);
  Open();
  EXPECT_EQ(engine::Button::PressPath(kClose), Press::Pressed);
  engine::Button::PressPath(kReward);
  RunSeconds(0.5);
  EXPECT_TRUE(engine::Adverts::scripted().calls().empty());
  EXPECT_EQ(popups->CurrShowCount(), 0);
  // With nothing granted the entry stays on, which the second Open needs in order to press it. The
  // reward then works again: 4 + 3 = 7.
  EXPECT_TRUE(entry->activeSelf());
  Open();
  EXPECT_EQ(engine::Button::PressPath(kReward), Press::Pressed);
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 7);
}

} // namespace
} // namespace app
