// Out of lives on the way into a level: the refill for coins, the shop when they are short,
// and the road back to Play, from home and from a lost level's retry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

// Plays the road from home into a level with too few lives, as one script of timed clicks and
// dumps per test, then checks the dumps and the analytics record the run leaves behind. Prepare
// must come before Run, since it writes the store and the level file the game starts from. The
// dumps are read only once the exit code is known to be 0. Lives and coins are followed together
// through each step, so a refill paid twice or a Play that took no life would show in the numbers.
constexpr const char* kLifeBuy = "popups/purchase life pop/panel/purchase button";
constexpr const char* kLifeClose = "popups/purchase life pop/panel/close button";
constexpr const char* kShopReturn = "popups/game shop pop/panel/return button";
constexpr const char* kFirstClose = "popups/game fail first pop/panel/close button";
constexpr const char* kRetryPlay = "popups/game retry pop/panel/play button";
// Serves as both the game's clock and the saved life timer's start, so no waiting time has built
// up when a run begins and the life counts come from refills and Plays alone.
constexpr long long kClock = 2000000000;
// Level 6: no guide comes before it.
constexpr int kLevel = 5;

// A time of 0 adds no wait of its own: such clicks follow one another in list order, each taken
// once its button can be pressed.
Json Click(double t, const char* path) { return {{"t", t}, {"click", path}}; }

class LivesRoadTest : public RoadTest {
 protected:
  std::vector<std::string> RunArgs() const { return {"--clock", std::to_string(kClock)}; }
  // The saved level index and the level file both use kLevel, so home's Play leads to the level
  // written here. The timer stamp is stored as a string, unlike the counts.
  void Prepare(int lives, int coins, const Json& level) const {
    WritePrefs({{"level_idx", kLevel},
                {"life_count", lives},
                {"coins_count", coins},
                {"life_timer_start_stamp", std::to_string(kClock)}});
    WriteLevel(kLevel, level);
  }
};

// From 0 lives and 2000 coins, the refill costs 900 and fills to 5, then Play takes one: 4 lives
// and 1100 coins at the end.
TEST_F(LivesRoadTest, NoLifeLeftPlayAsksForOneAndAfterTheRefillPlayStartsTheLevel) {
  Prepare(0, 2000, OneShotWin());
  // The refill popup is up by 1.4 s and takes presses by 1.7 s; the begin popup comes back
  // 0.5 s after the refill and the heart reaches its Play 1.4 s after it.
  const auto r = Run({Click(0, kHomePlay),
                      Click(0, kBeginPlay),
                      {{"t", 1.9}, {"dump", Path("asked.json")}},
                      Click(2.0, kLifeBuy),
                      {{"t", 2.3}, {"dump", Path("paid.json")}},
                      {{"t", 3.0}, {"dump", Path("back.json")}},
                      {{"t", 3.6}, {"dump", Path("landed.json")}},
                      Click(3.7, kBeginPlay),
                      {{"t", 5.0}, {"dump", Path("started.json")}}},
                     RunArgs());
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json asked = Read("asked.json");
  EXPECT_EQ(asked["popups"], Json::array({"purchase life pop"}));
  // The begin popup is no longer shown but keeps its place in the cache beneath the purchase
  // popup, which is how it can come back afterwards.
  EXPECT_EQ(asked["popupCache"], Json::array({"game begin pop", "purchase life pop"}));

  const Json paid = Read("paid.json");
  // Lives and coins have both changed 0.3 s after the press, while the item is still flying: the
  // payment does not wait for the animation.
  EXPECT_EQ(paid["lives"]["count"], 5);
  EXPECT_EQ(paid["model"]["CoinsCnt"], 1100);
  EXPECT_EQ(paid["popups"], Json::array({"purchase life pop", "flying item pop"}));

  const Json back = Read("back.json");
  EXPECT_EQ(back["window"], "main window");
  EXPECT_EQ(back["popups"], Json::array({"flying item pop", "game begin pop"}));
  EXPECT_EQ(back["popupCache"], Json::array({"game begin pop"}));
  // The refill was pressed at 2.0 s, so the heart lands at about 3.4 s; by 3.6 s the flight is
  // gone and the next press at 3.7 s meets the begin popup alone.
  EXPECT_EQ(Read("landed.json")["popups"], Json::array({"game begin pop"}));

  const Json started = Read("started.json");
  EXPECT_EQ(started["window"], "game window");
  EXPECT_EQ(started["lives"]["count"], 4);
  EXPECT_EQ(started["model"]["CoinsCnt"], 1100);
  // The begin popup is listed twice because its return counts as a second opening.
  EXPECT_EQ(Opened(started), (std::vector<std::string>{"game begin pop", "purchase life pop", "flying item pop",
                                                       "game begin pop", "game target pop"}));
  EXPECT_EQ(Analytics("game_refill_button_click"),
            (std::vector<Json>{{{"origin", "gamebefore"}, {"result", "success"}}}));
  EXPECT_EQ(Analytics("consume_coin"), (std::vector<Json>{{{"coin_num", 900}, {"product_type", "refill"}}}));
}

TEST_F(LivesRoadTest, ShortOfCoinsTheShopComesUpAndClosingBothLeadsBackToTheBeginPopup) {
  // 500 coins do not cover the price of 900, so the same purchase button opens the shop instead.
  Prepare(0, 500, OneShotWin());
  const auto r = Run({Click(0, kHomePlay),
                      Click(0, kBeginPlay),
                      Click(2.0, kLifeBuy),
                      {{"t", 2.4}, {"dump", Path("shop.json")}},
                      Click(2.5, kShopReturn),
                      {{"t", 3.2}, {"dump", Path("again.json")}},
                      Click(3.3, kLifeClose),
                      {{"t", 4.0}, {"dump", Path("begin.json")}}},
                     RunArgs());
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json shop = Read("shop.json");
  EXPECT_EQ(shop["popups"], Json::array({"game shop pop"}));
  // Three popups are stacked here; each close removes the last one and shows the one below, down
  // to the begin popup.
  EXPECT_EQ(shop["popupCache"], Json::array({"game begin pop", "purchase life pop", "game shop pop"}));
  const Json again = Read("again.json");
  EXPECT_EQ(again["popups"], Json::array({"purchase life pop"}));
  const Json begin = Read("begin.json");
  EXPECT_EQ(begin["popups"], Json::array({"game begin pop"}));
  EXPECT_EQ(begin["popupCache"], Json::array({"game begin pop"}));
  // Backing out gives no life and takes no coins.
  EXPECT_EQ(begin["lives"]["count"], 0);
  EXPECT_EQ(begin["model"]["CoinsCnt"], 500);
  EXPECT_EQ(Analytics("game_refill_button_click"), (std::vector<Json>{{{"origin", "gamebefore"}, {"result", "fail"}}}));
}

TEST_F(LivesRoadTest, ALostLevelsLastLifeIsRefilledFromTheRetryAndItsPlayStartsTheLevelAgain) {
  // One life lets the level start and leaves 0, and its single move is spent by the one shot, so
  // the level is lost with nothing left for a retry.
  Prepare(1, 2000, NoWin(1));
  // The first offer is up at 3.9 s; its Close opens the retry, whose Play asks for a life.
  const auto r = Run({Click(0, kHomePlay),
                      Click(0, kBeginPlay),
                      Click(0, kBannerPlay),
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                      Click(4.5, kFirstClose),
                      Click(5.5, kRetryPlay),
                      {{"t", 6.4}, {"dump", Path("asked.json")}},
                      Click(6.5, kLifeBuy),
                      {{"t", 7.2}, {"dump", Path("retry.json")}},
                      Click(8.2, kRetryPlay),
                      {{"t", 9.5}, {"dump", Path("started.json")}}},
                     RunArgs());
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json asked = Read("asked.json");
  EXPECT_EQ(asked["window"], "game window");
  EXPECT_EQ(asked["popups"], Json::array({"purchase life pop"}));
  EXPECT_EQ(asked["lives"]["count"], 0);
  const Json retry = Read("retry.json");
  // Only 0.7 s after the refill the item may still be flying, so the cache is checked here: it
  // does not list the flying item.
  EXPECT_EQ(retry["popupCache"], Json::array({"game retry pop"}));
  EXPECT_EQ(retry["lives"]["count"], 5);
  const Json started = Read("started.json");
  EXPECT_EQ(started["window"], "game window");
  // The banner back on screen shows that the level has started over, and the life count falls from
  // 5 to 4 for it.
  EXPECT_EQ(started["popups"], Json::array({"game target pop"}));
  EXPECT_EQ(started["lives"]["count"], 4);
  EXPECT_EQ(started["model"]["CoinsCnt"], 1100);
  // The origin tells this refill from the one asked for at the begin popup, which reports
  // gamebefore.
  EXPECT_EQ(Analytics("game_refill_button_click"),
            (std::vector<Json>{{{"origin", "failpage"}, {"result", "success"}}}));
}

} // namespace
} // namespace road
