// A pre-level booster chosen in the begin popup of a shipped level goes on the board while
// "game use prop" plays, and the level then starts.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

constexpr const char* kPixieToggle = "popups/game begin pop/panel/pixie toggle";
// The shipped level 17, where the pre-level boosters unlock.
constexpr int kLevel = 16;
constexpr int kPixie = 47;

class PrepPropRoadTest : public RoadTest {};

using Cell = std::pair<int, int>;

std::map<Cell, Json> BoardByCell(const Json& dump) {
  std::map<Cell, Json> cells;
  for (const Json& cell : dump["board"]) cells[{cell["row"].get<int>(), cell["col"].get<int>()}] = cell;
  return cells;
}

TEST_F(PrepPropRoadTest, AChosenPixieTurnsThreeColorBubblesIntoPixiesBeforePlayStarts) {
  WritePrefs({{"level_idx", kLevel}});
  // With seed 5 the banner's Play is taken at 4 s and "game use prop" opens at 4.3 s: its Pixie
  // item appears 0.2 s later and uses its booster 0.8 s into its clip, the bubbles change 0.6 s
  // after that (5.9 s), and play starts at the popup's exit, 2.0 s after it opened (6.3 s).
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 2}, {"click", kPixieToggle}},
                      {{"t", 3}, {"click", kBeginPlay}},
                      {{"t", 4}, {"click", kBannerPlay}},
                      {{"t", 4.7}, {"dump", Path("queued.json")}},
                      {{"t", 6.1}, {"dump", Path("placed.json")}},
                      {{"t", 7.5}, {"dump", Path("playing.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json queued = Read("queued.json");
  EXPECT_EQ(queued["levelId"], kLevel);
  EXPECT_EQ(queued["popups"], Json::array({"game use prop"}));
  EXPECT_NE(queued["gameState"], 0);
  const Json& queues = queued["boosters"]["queues"];
  ASSERT_EQ(queues["pixie"].size(), 3u);
  EXPECT_EQ(queues["thunder"], Json::array());
  EXPECT_EQ(queues["copter"], Json::array());
  const std::map<Cell, Json> before = BoardByCell(queued);
  std::vector<Cell> chosen;
  for (const Json& cell : queues["pixie"]) {
    const Cell at{cell["row"].get<int>(), cell["col"].get<int>()};
    chosen.push_back(at);
    ASSERT_TRUE(before.contains(at));
    EXPECT_EQ(before.at(at)["type"], 2) << at.first << ", " << at.second;
    EXPECT_EQ(before.at(at)["state"], 0);
  }
  EXPECT_TRUE(Events(queued, "replaced").empty());

  // The popup still shows, the three cells hold pixies of the colours they had.
  const Json placed = Read("placed.json");
  EXPECT_EQ(placed["popups"], Json::array({"game use prop"}));
  EXPECT_EQ(placed["boosters"]["queues"]["pixie"], Json::array());
  const auto replaced = Events(placed, "replaced");
  ASSERT_EQ(replaced.size(), 3u);
  const std::map<Cell, Json> after = BoardByCell(placed);
  EXPECT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    EXPECT_EQ(replaced[i]["row"], chosen[i].first);
    EXPECT_EQ(replaced[i]["col"], chosen[i].second);
    EXPECT_EQ(replaced[i]["type"], kPixie);
    ASSERT_TRUE(after.contains(chosen[i]));
    EXPECT_EQ(after.at(chosen[i])["type"], kPixie);
    EXPECT_EQ(after.at(chosen[i])["color"], before.at(chosen[i])["color"]);
  }

  const Json playing = Read("playing.json");
  EXPECT_EQ(playing["popups"], Json::array());
  EXPECT_EQ(playing["gameState"], 0);
  EXPECT_EQ(Events(playing, "replaced").size(), 3u);
}

// The win streak's boosters join the chosen one; one both chosen and granted converts twice as
// many cells. Level 26 has colour bubbles enough for every count.
TEST_F(PrepPropRoadTest, StreakAndChosenBoostersAddUp) {
  struct Case {
    int winStreak;
    const char* toggle;
    std::size_t pixie;
    std::size_t thunder;
    std::size_t copter;
  };
  const Case cases[] = {
      {2, "copter toggle", 3, 0, 4},
      {4, "thunder toggle", 3, 4, 2},
      {1, "thunder toggle", 3, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.winStreak) + " " + c.toggle);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
    WritePrefs({{"level_idx", 25},
                {"_winStreaklockFlag", 1},
                {"_displayWinStreakGuideFlag", 1},
                {"_prepPropLockFlag", 1},
                {"_displayPrepPropGuideFlag", 1},
                {"win_streak", c.winStreak},
                {"prop_countThunder", 3},
                {"prop_countCopter", 3}});
    const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                        {{"t", 2}, {"click", std::string("popups/game begin pop/panel/") + c.toggle}},
                        {{"t", 3}, {"click", kBeginPlay}},
                        {{"t", 4}, {"click", kBannerPlay}},
                        {{"t", 4.7}, {"dump", Path("queued.json")}},
                        {{"t", 8}, {"dump", Path("playing.json")}}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json queued = Read("queued.json");
    EXPECT_EQ(queued["popups"], Json::array({"game use prop"}));
    const Json& queues = queued["boosters"]["queues"];
    EXPECT_EQ(queues["pixie"].size(), c.pixie);
    EXPECT_EQ(queues["thunder"].size(), c.thunder);
    EXPECT_EQ(queues["copter"].size(), c.copter);
    const Json playing = Read("playing.json");
    EXPECT_EQ(playing["gameState"], 0);
    EXPECT_EQ(Events(playing, "replaced").size(), c.pixie + c.thunder + c.copter);
  }
}

} // namespace
} // namespace road
