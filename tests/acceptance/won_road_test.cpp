// A won level's road from home to home again, as a returning player meets it.

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

constexpr const char* kHomePlay = "windows/main window/play button";
constexpr const char* kBeginPlay = "popups/game begin pop/panel/play button";
constexpr const char* kBannerPlay = "popups/game target pop/panel/play button";

class WonRoadTest : public RoadTest {};

TEST_F(WonRoadTest, APlainWinGivesTheLifeBackAndGoesHomeWithTheNextLevel) {
  WritePrefs({{"level_idx", 5}});
  WriteLevel(5, OneShotWin());
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 0}, {"click", kBeginPlay}},
                      {{"t", 0}, {"dump", Path("playing.json")}},
                      {{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 12}, {"dump", Path("result.json")}},
                      {{"t", 12}, {"click", "popups/game complete pop/panel/continue button"}},
                      {{"t", 14}, {"dump", Path("home.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("playing.json")["lives"]["count"], 4);
  const Json result = Read("result.json");
  EXPECT_EQ(result["popups"], Json::array({"game complete pop"}));
  EXPECT_EQ(result["gameState"], 2);
  const Json home = Read("home.json");
  EXPECT_EQ(home["window"], "main window");
  EXPECT_EQ(home["popups"], Json::array());
  EXPECT_EQ(home["levelId"], 6);
  EXPECT_EQ(home["lives"]["count"], 5);
  EXPECT_EQ(home["gameState"], -1);
  EXPECT_EQ(Opened(home), (std::vector<std::string>{"game begin pop", "game target pop", "congratulate pop",
                                                    "game complete pop"}));
  EXPECT_EQ(Events(home, "end").size(), 1u);
}

} // namespace
} // namespace road
