// The game as a new player meets it, end to end: the first start drops into level 1; home, the
// begin popup, a lost level refused a revive, the retry, a pause and a quit; a second start
// finds everything kept.

#include <string>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

constexpr const char* kContinue = "popups/game complete pop/panel/continue button";
constexpr const char* kGiveUp = "popups/game fail first pop/panel/close button";
constexpr const char* kRetryPlay = "popups/game retry pop/panel/play button";
constexpr const char* kPause = "windows/game window/top bar/pause button";
constexpr const char* kPauseQuit = "popups/game pause pop/panel/quit button";
constexpr const char* kQuit = "popups/game quit pop/panel/quit button";

class MainRoadTest : public RoadTest {};

TEST_F(MainRoadTest, AFirstStartPlaysThroughAndASecondStartKeepsWhereItEnded) {
  WriteLevel(0, OneShotWin());
  WriteLevel(1, NoWin(2));
  auto r = Run({// Level 1 opens at once: its banner, a winning shot, the celebration.
                {{"t", 0}, {"click", kBannerPlay}},
                {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                {{"t", 0}, {"click", kContinue}},
                {{"t", 0}, {"dump", Path("home.json")}},
                // Level 2, lost: the first offer refused, the retry popup's Play.
                {{"t", 0}, {"click", kHomePlay}},
                {{"t", 0}, {"click", kBeginPlay}},
                {{"t", 0}, {"click", kBannerPlay}},
                {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                {{"t", 0}, {"shoot", {{"row", 1}, {"col", 2}}}},
                {{"t", 0}, {"click", kGiveUp}},
                {{"t", 0}, {"click", kRetryPlay}},
                {{"t", 0}, {"click", kBannerPlay}},
                // A shot, so the level is in play; paused and quit: home again.
                {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                {{"t", 0}, {"dump", Path("retry.json")}},
                {{"t", 0}, {"click", kPause}},
                {{"t", 0}, {"click", kPauseQuit}},
                {{"t", 0}, {"click", kQuit}},
                {{"t", 0}, {"dump", Path("quit.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json home = Read("home.json");
  EXPECT_EQ(home["window"], "main window");
  EXPECT_EQ(home["mainPage"], 1);
  EXPECT_EQ(home["levelId"], 1);
  EXPECT_EQ(Read("retry.json")["gameState"], 0);
  const Json quit = Read("quit.json");
  EXPECT_EQ(quit["window"], "main window");
  EXPECT_EQ(quit["popups"], Json::array());
  EXPECT_EQ(quit["gameState"], -1);
  EXPECT_EQ(quit["levelId"], 1);
  EXPECT_EQ(quit["model"]["WinStreak"], 0);
  // Won, lost, quit: each attempt ended once.
  EXPECT_EQ(Events(quit, "end").size(), 3u);
  EXPECT_EQ(Opened(quit), (std::vector<std::string>{"game target pop", "congratulate pop", "game complete pop",
                                                    "game begin pop", "game target pop", "game over banner",
                                                    "game fail first pop", "game retry pop", "game target pop",
                                                    "game pause pop", "game quit pop"}));

  r = Run({{{"t", 2}, {"dump", Path("again.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json again = Read("again.json");
  EXPECT_EQ(again["window"], "main window");
  EXPECT_EQ(again["mainPage"], 1);
  EXPECT_EQ(again["levelId"], quit["levelId"]);
  EXPECT_EQ(again["model"]["CoinsCnt"], quit["model"]["CoinsCnt"]);
  EXPECT_EQ(again["lives"]["count"], quit["lives"]["count"]);
}

} // namespace
} // namespace road
