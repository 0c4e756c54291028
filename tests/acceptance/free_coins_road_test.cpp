// The daily free coins headless: three advert claims a day, a wait between them, and the day's
// claims back the next day.

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

constexpr const char* kEntry = "windows/main window/content/home page/free coins entry";
constexpr const char* kReward = "popups/free coins daily pop/panel/reward button";
constexpr const char* kCompleteClose = "popups/free coins daily complete pop/panel/close button";
constexpr const char* kShopItem = "windows/main window/menu/shop item";
constexpr const char* kHomeItem = "windows/main window/menu/home item";

class FreeCoinsRoadTest : public RoadTest {};

Json EntryOf(int state, int times, int waitSeconds) {
  return {{"state", state}, {"times", times}, {"waitSeconds", waitSeconds}};
}

TEST_F(FreeCoinsRoadTest, ThreeClaimsADayAnEarlyCloseGrantsNothingAndTheNextDayBringsThemBack) {
  WritePrefs({{"coins_count", 0}});
  const auto r = Run(
      {{{"t", 0}, {"click", kEntry}},
       {{"t", 0}, {"dump", Path("start.json")}},
       {{"t", 0.5}, {"click", kReward}},
       {{"t", 0.5}, {"click", kReward}},  // a second press in the same frame starts nothing
       {{"t", 4.0}, {"dump", Path("first.json")}},
       // The wait is over by the wall clock; the entry reads it again when the page returns.
       {{"t", 4.5}, {"clock", 1800}},
       {{"t", 4.5}, {"click", kShopItem}},
       {{"t", 6.0}, {"click", kHomeItem}},
       {{"t", 7.5}, {"click", kEntry}},
       {{"t", 8.0}, {"advert", "close"}},
       {{"t", 8.0}, {"click", kReward}},
       {{"t", 11.0}, {"dump", Path("closed.json")}},
       {{"t", 11.0}, {"advert", "complete"}},
       {{"t", 11.0}, {"click", kReward}},
       {{"t", 14.0}, {"dump", Path("second.json")}},
       {{"t", 14.0}, {"clock", 1800}},
       {{"t", 14.0}, {"click", kShopItem}},
       {{"t", 15.5}, {"click", kHomeItem}},
       {{"t", 17.0}, {"click", kEntry}},
       {{"t", 17.5}, {"click", kReward}},
       {{"t", 19.0}, {"dump", Path("last.json")}},
       {{"t", 19.0}, {"click", kCompleteClose}},
       {{"t", 23.0}, {"dump", Path("paid.json")}},
       // Past midnight: a page change runs the daily check.
       {{"t", 23.0}, {"clock", 86400}},
       {{"t", 23.0}, {"click", kShopItem}},
       {{"t", 24.5}, {"click", kHomeItem}},
       {{"t", 26.0}, {"dump", Path("next day.json")}}},
      {"--clock", "1800000000"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json start = Read("start.json");
  ASSERT_EQ(start["window"], "main window");
  EXPECT_EQ(start["freeCoinEntry"], EntryOf(1, 3, 0));

  const Json first = Read("first.json");
  EXPECT_EQ(first["model"]["CoinsCnt"], 100);
  EXPECT_EQ(first["freeCoinEntry"]["times"], 2);
  EXPECT_EQ(first["freeCoinEntry"]["state"], 0);
  EXPECT_GT(first["freeCoinEntry"]["waitSeconds"], 1790);
  EXPECT_EQ(Events(first, "advert").size(), 1u);

  const Json closed = Read("closed.json");
  EXPECT_EQ(closed["model"]["CoinsCnt"], 100);
  EXPECT_EQ(closed["freeCoinEntry"], EntryOf(1, 2, 0));
  EXPECT_EQ(closed["popups"], Json::array({"free coins daily pop"}));

  const Json second = Read("second.json");
  EXPECT_EQ(second["model"]["CoinsCnt"], 200);
  EXPECT_EQ(second["freeCoinEntry"]["times"], 1);
  EXPECT_EQ(second["freeCoinEntry"]["state"], 0);

  const Json last = Read("last.json");
  EXPECT_EQ(last["popups"], Json::array({"free coins daily complete pop"}));
  EXPECT_EQ(last["freeCoinEntry"], nullptr);
  EXPECT_EQ(last["model"]["CoinsCnt"], 200);  // the last claim is paid by its popup
  EXPECT_EQ(Read("paid.json")["model"]["CoinsCnt"], 300);

  const Json nextDay = Read("next day.json");
  EXPECT_EQ(nextDay["freeCoinEntry"], EntryOf(1, 3, 0));
  EXPECT_EQ(nextDay["model"]["FreeCoinDailyTimes"], 3);
}

} // namespace
} // namespace road
