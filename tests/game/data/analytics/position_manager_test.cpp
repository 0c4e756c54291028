/*
 * These tests compare the analytics output of PositionManager with exact JSON text, so key order,
 * number format and spelling all count. The fixture opens an empty preferences file, readies
 * analytics and creates the StatisticsController through which the lines are written. Some tests
 * call PositionManager directly, while others go through _ApplicationModel and so also pin when a
 * report is sent relative to the change in the stored count. The last test leaves the controller
 * out and expects no output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/analytics.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_path.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Test_Version::_ApplicationModel;
using Test_Version::PositionManager;
using Test_Version::PropType;

// Gives each test its own preferences file and a running controller, and remembers where the
// test's own output begins.
class PositionManagerTest : public engine::testing::EngineTest {
 protected:
  // The order matters: an old file is deleted before it is opened, so earlier counts can't leak
  // in, and analytics is ready before the controller exists. One frame then runs before the mark
  // is taken, which keeps start-up lines out of Lines().
  void SetUp() override {
    EngineTest::SetUp();
    store_ = TestTempPath("position_", ".json");
    std::filesystem::remove(store_);
    engine::PlayerPrefs::Open(store_);
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    RunFrames(1);
    mark_ = engine::Analytics::desktop().lines().size();
  }
  // The file is deleted after the base tear-down, so that anything saved during that step goes
  // too.
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove(store_);
  }

  // The analytics lines written since the controller woke.
  std::vector<std::string> Lines() const {
    // Copies the lines from mark_ to the end. The cast is there because iterator offsets are
    // signed while mark_ is not.
    const auto& all = engine::Analytics::desktop().lines();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark_), all.end()};
  }

  std::filesystem::path store_;
  // Number of lines already written when set-up ended.
  std::size_t mark_ = 0;
};

TEST_F(PositionManagerTest, EventsCarryTheirKeysInOrderWithTextAndNumberValues) {
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  // Stage and game mode are ints that go out as text, while counts and times stay numbers, so 3.0
  // keeps its decimal. Booleans become "success" or "fail". An empty reason drops its key
  // altogether, as the second game_finish row shows, but a lives value of -1 is sent as it is.
  // User property values are text even when they are numbers.
  const Case cases[] = {
      {[] { PositionManager::UserBehaviorGameStart(5, 2); },
       R"({"event":"game_start","params":{"stage":"5","gamemode":"2"}})"},
      {[] { PositionManager::UserBehaviorGameFinish(5, 0, false, "quit", 12.5, 1, 3, 4, 2); },
       R"({"event":"game_finish","params":{"stage":"5","gamemode":"0","result":"fail","reason":"quit","time":12.5,"revive_count":1,"moves":3,"lives":4,"change_count":2}})"},
      {[] { PositionManager::UserBehaviorGameFinish(7, 1, false, "", 3.0, 0, 0, -1, 0); },
       R"({"event":"game_finish","params":{"stage":"7","gamemode":"1","result":"fail","time":3.0,"revive_count":0,"moves":0,"lives":-1,"change_count":0}})"},
      {[] { PositionManager::UserBehaviorRevivePop(5, 2, 9); },
       R"({"event":"game_revive_pop_show","params":{"stage":"5","count":2,"left_balls":9}})"},
      {[] { PositionManager::UserBehaviorGameReviveReward(5, 5); },
       R"({"event":"game_reivevideo_button_click","params":{"stage":"5","count":5}})"},
      {[] { PositionManager::UserBehaviorGameReviveCoins(5, true); },
       R"({"event":"game_revive_button_click","params":{"stage":"5","result":"success"}})"},
      {[] { PositionManager::UserBehaviorRefillLifeReward("mainpage"); },
       R"({"event":"game_lifevideo_button_click","params":{"origin":"mainpage"}})"},
      {[] { PositionManager::UserBehaviorRefillLifeCoins("lifesupply", false); },
       R"({"event":"game_refill_button_click","params":{"origin":"lifesupply","result":"fail"}})"},
      {[] { PositionManager::UserBehaviorShowPurchaseProp(PropType::Copter); },
       R"({"event":"game_propbuy_pop_show","params":{"name":"Propeller Bomb"}})"},
      {[] { PositionManager::UserBehaviorPurchasePropClicked(PropType::Bang, true); },
       R"({"event":"store_purchase_click","params":{"name":"Big Bang","result":"success"}})"},
      {[] { PositionManager::UserBehaviorEnterShop("revive"); },
       R"({"event":"game_shop_page_show","params":{"origin":"revive"}})"},
      {[] { PositionManager::UserPropertyMaxLevel(12); }, R"({"user_property":"max_level","value":"12"})"},
      {[] { PositionManager::UserPropertyLastFailCnt(0); }, R"({"user_property":"last_fail_count","value":"0"})"},
  };
  for (const Case& c : cases) {
    // Each call must add exactly one line. The size is asserted first, so back() is known to read
    // the line this call wrote.
    const std::size_t before = engine::Analytics::desktop().lines().size();
    c.call();
    ASSERT_EQ(engine::Analytics::desktop().lines().size(), before + 1) << c.line;
    EXPECT_EQ(engine::Analytics::desktop().lines().back(), c.line);
  }
}

// Using a booster writes two lines, the event and then the list of counts, which already has the
// used one taken off. The rocket goes from 2 to 1 in the fourth slot, then the pixie from 1 to 0
// in the first.
TEST_F(PositionManagerTest, BoostersAreNamedAndTypedByWhenTheyAreUsed) {
  // Level ID 4 is reported as stage "5", because the ID counts from zero and the stage from one.
  _ApplicationModel::SetLevelID(4);
  _ApplicationModel::SetPropCnt(PropType::Rocket, 2);
  _ApplicationModel::SetPropCnt(PropType::Pixie, 1);
  _ApplicationModel::UseProp(PropType::Rocket);
  _ApplicationModel::UseProp(PropType::Pixie);
  // A mask of two boosters has no single name, so the event goes out with empty params. The counts
  // still follow, unchanged, since this direct call uses nothing up.
  PositionManager::UserBehaviorUseProp(5, PropType::Pixie | PropType::Rocket);  // not one booster
  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"prop_use","params":{"name":"Rocket","stage":"5","type":"ingame"}})",
                                   R"({"user_property":"prop_count","value":"1,0,0,1,0,0,0"})",
                                   R"({"event":"prop_use","params":{"name":"Elves","stage":"5","type":"before"}})",
                                   R"({"user_property":"prop_count","value":"0,0,0,1,0,0,0"})",
                                   R"({"event":"prop_use","params":{}})",
                                   R"({"user_property":"prop_count","value":"0,0,0,1,0,0,0"})"));
}

// The report is sent before the gift is stored: the pixie slot still reads 0 in the line, while
// the model holds 3 afterwards. The copter's 2 shows that the rest of the list is real data.
TEST_F(PositionManagerTest, ObtainingReportsTheCountsFromBeforeTheGift) {
  _ApplicationModel::SetPropCnt(PropType::Copter, 2);
  _ApplicationModel::ObtainProp(PropType::Pixie, 3, "gift");
  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"prop_obtain","params":{"name":"Elves","origin":"gift","num":3}})",
                                   R"({"user_property":"prop_count","value":"0,2,0,0,0,0,0"})"));
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Pixie), 3);
}

// PositionManager reports coins but doesn't move them. The balance stays 1500 after 900 consumed
// and 200 obtained, so a caller who wants the new balance in the report must store it first.
TEST_F(PositionManagerTest, CoinEventsFollowWithTheBalanceAtTheTimeOfTheCall) {
  _ApplicationModel::SetCoinsCnt(1500);
  PositionManager::CoinsEventConsumeCoins(900, "refill");
  PositionManager::CoinsEventObtainCoins(200, "stage");
  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"consume_coin","params":{"coin_num":900,"product_type":"refill"}})",
                                   R"({"user_property":"coins","value":"1500"})",
                                   R"({"event":"obtain_coin","params":{"coin_num":200,"product_type":"stage"}})",
                                   R"({"user_property":"coins","value":"1500"})"));
}

// A plain test without the fixture, so no controller is made. The reset clears what earlier tests
// in the same process left behind; without it their lines would fail the check for empty output.
TEST(PositionManagerWithoutController, SendsNothingAndDoesNotCrash) {
  engine::ResetProcessState();
  PositionManager::UserBehaviorGameStart(1, 0);
  PositionManager::UserPropertyCoinsCnt(3);
  EXPECT_THAT(engine::Analytics::desktop().lines(), IsEmpty());
}

} // namespace
