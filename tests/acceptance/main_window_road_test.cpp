// The main window as a returning player meets it: its pages by the menu, and the coins a won
// level brings home flying into the counter.

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

constexpr const char* kMenu = "windows/main window/menu/";

bool HasButton(const Json& dump, const std::string& path) {
  for (const Json& button : dump["buttons"]) {
    if (button["path"] == path) return true;
  }
  return false;
}

class MainWindowRoadTest : public RoadTest {};

TEST_F(MainWindowRoadTest, TheMenuSlidesBetweenPagesAndASecondTapWithinASlideStillLeavesOnePage) {
  WritePrefs({});
  // The selected item first: it waits for the window and changes nothing.
  const auto r = Run({{{"t", 0}, {"click", std::string(kMenu) + "home item"}},
                      {{"t", 0}, {"dump", Path("home.json")}},
                      {{"t", 5.0}, {"click", std::string(kMenu) + "gallery item"}},
                      {{"t", 5.5}, {"dump", Path("gallery.json")}},
                      // Two taps 1/30 s apart, within one 0.1 s slide.
                      {{"t", 6.0}, {"click", std::string(kMenu) + "shop item"}},
                      {{"t", 6.033}, {"click", std::string(kMenu) + "gallery item"}},
                      {{"t", 6.5}, {"dump", Path("twice.json")}},
                      {{"t", 7.0}, {"click", "windows/main window/header/add coin button"}},
                      {{"t", 7.5}, {"dump", Path("shop.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json home = Read("home.json");
  EXPECT_EQ(home["window"], "main window");
  EXPECT_EQ(home["mainPage"], 1);
  EXPECT_TRUE(HasButton(home, kHomePlay));
  ASSERT_LT(home["time"], 5.0);
  const Json gallery = Read("gallery.json");
  EXPECT_EQ(gallery["mainPage"], 2);
  EXPECT_FALSE(HasButton(gallery, kHomePlay));
  const Json twice = Read("twice.json");
  EXPECT_EQ(twice["mainPage"], 2);
  const Json shop = Read("shop.json");
  EXPECT_EQ(shop["mainPage"], 0);
  EXPECT_EQ(shop["popups"], Json::array());
}

// Coins still in the air when the game is paused reach the store at once: a run that ends
// there leaves the whole reward to the next.
TEST_F(MainWindowRoadTest, WonCoinsFlyInAndAPauseMidFlightKeepsThemAll) {
  constexpr const char* kContinue = "popups/game complete reward pop/panel/continue button";
  WritePrefs({{"level_idx", 24}, {"_winStreaklockFlag", 1}, {"coins_count", 2000}});
  WriteLevel(24, OneShotWin());
  auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                {{"t", 0}, {"click", kBeginPlay}},
                {{"t", 0}, {"click", kBannerPlay}},
                {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                {{"t", 7}, {"click", kContinue}},
                {{"t", 7.3}, {"dump", Path("flying.json")}},
                {{"t", 7.4}, {"pause", true}},
                {{"t", 7.5}, {"dump", Path("paused.json")}},
                {{"t", 7.6}, {"quit", true}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json flying = Read("flying.json");
  EXPECT_EQ(flying["window"], "main window");
  EXPECT_EQ(flying["coinsInFlight"], 300);
  EXPECT_EQ(flying["prefs"]["coins_count"], 2000);
  const Json paused = Read("paused.json");
  EXPECT_EQ(paused["coinsInFlight"], 0);
  EXPECT_EQ(paused["prefs"]["coins_count"], 2300);

  r = Run({{{"t", 1}, {"dump", Path("next.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json next = Read("next.json");
  EXPECT_EQ(next["window"], "main window");
  EXPECT_EQ(next["mainPage"], 1);
  EXPECT_EQ(next["levelId"], 25);
  EXPECT_EQ(next["prefs"]["coins_count"], 2300);
}

} // namespace
} // namespace road
