// A level played the way a person plays it: the banner's Play, shots at cells, read back
// through the game's dumps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;


// First starts: no store yet, so the game opens level 1 at once.
class LevelPlayTest : public road::RoadTest {
 protected:
  // Level 1: row 0 full of red and yellow but for column 5.
  void WriteLevel(int steps) const { RoadTest::WriteLevel(0, NoWin(steps)); }

  std::string Bytes(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(LevelPlayTest, StraightShotIntoAnEmptyColumnSettlesInRowZero) {
  WriteLevel(5);
  // The very first start opens the level at once.
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                      {{"t", 4}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");
  EXPECT_EQ(dump["window"], "game window");
  EXPECT_EQ(dump["gameState"], 0);
  EXPECT_EQ(dump["steps"], (Json{{"total", 5}, {"surplus", 4}}));

  const auto shots = Events(dump, "shot");
  ASSERT_EQ(shots.size(), 1u);
  const auto landed = Events(dump, "landed");
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0]["row"], 0);
  EXPECT_EQ(landed[0]["col"], 5);
  bool found = false;
  for (const Json& cell : dump["board"]) {
    if (cell["row"] == 0 && cell["col"] == 5) {
      found = true;
      EXPECT_EQ(cell["color"], shots[0]["color"]);
    }
  }
  EXPECT_TRUE(found) << dump["board"].dump();
  EXPECT_EQ(dump["board"].size(), 11u);
  // The shooter is full again and waits for the next shot.
  EXPECT_EQ(dump["shooter"].size(), 2u);
  EXPECT_EQ(dump["waitShoot"], false);
  EXPECT_FALSE(Events(dump, "popup").empty());
  EXPECT_EQ(Events(dump, "popup")[0]["popup"], "game target pop");
}

TEST_F(LevelPlayTest, TheLastStepFailsTheLevel) {
  WriteLevel(1);
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                      {{"t", 5}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");
  EXPECT_EQ(dump["gameState"], 3);
  EXPECT_EQ(dump["steps"]["surplus"], 0);
  EXPECT_EQ(Events(dump, "game over").size(), 1u);
  // The banner stays half a second, then the game's first revive offer.
  EXPECT_EQ(Opened(dump), (std::vector<std::string>{"game target pop", "game over banner", "game fail first pop"}));
  EXPECT_EQ(dump["popups"], Json::array({"game fail first pop"}));
}

TEST_F(LevelPlayTest, ALevelIsWonByAScriptedSequenceOfShots) {
  // Two red pairs and a yellow pair, each beside a gap; the shooter's first colours are given.
  Json si = Json::array();
  for (const auto& [col, color] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {3, 2}, {4, 2}, {8, 1}, {9, 1}}) {
    si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", color}, {"s", 0}});
  }
  std::ofstream(dir / "assets" / "Data" / "level1.json")
      << Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 6}, {"cm", 3}, {"gs", {1, 2, 1}}, {"si", si}}.dump();
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 10}}}},
                      {{"t", 12}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");
  EXPECT_EQ(Events(dump, "shot").size(), 3u);
  EXPECT_EQ(Events(dump, "erase").size(), 9u);
  EXPECT_EQ(Events(dump, "success").size(), 1u);
  EXPECT_EQ(dump["board"].size(), 0u);
  EXPECT_EQ(dump["steps"]["surplus"], 3);
  bool congratulated = false;
  for (const Json& popup : Events(dump, "popup")) congratulated |= popup["popup"] == "congratulate pop";
  EXPECT_TRUE(congratulated);
}

// A cell given twice would leave a bubble no shot can take: the file is refused and the first
// start stays on the main window with the reader's line, as for a missing file.
TEST_F(LevelPlayTest, ALevelGivingACellTwiceIsNotOpened) {
  Json si = Json::array();
  for (const int col : {0, 1, 2, 1}) si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", 1}, {"s", 0}});
  std::ofstream(dir / "assets" / "Data" / "level1.json")
      << Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 5}, {"cm", 1}, {"si", si}}.dump();
  const auto r = Run({{{"t", 3}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");
  EXPECT_EQ(dump["window"], "main window");
  EXPECT_EQ(dump["popups"], Json::array());
  EXPECT_EQ(dump["gameState"], -1);
  EXPECT_EQ(dump["board"], Json::array());
  EXPECT_NE(r.err.find("Data/level1: key \"si[3]\": cell (row 0, column 1) is given twice (also si[1]); level not loaded"),
            std::string::npos)
      << r.err;
}

TEST_F(LevelPlayTest, AShotThatIsNeverAcceptedFailsTheRunWithExitThree) {
  WriteLevel(5);
  // Without the banner's Play the state never becomes Playing.
  const auto r = Run({{{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}}});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("no shot accepted within 10 s"), std::string::npos) << r.err;
}

TEST_F(LevelPlayTest, AShotWhoseTouchesFireNothingFailsTheRunWithExitThreeAndPlayGoesOn) {
  WriteLevel(5);
  // Far below the shooter: the aim is refused and the release fires nothing.
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"x", 0}, {"y", -30}}}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}},
                      {{"t", 0}, {"dump", Path("after.json")}}});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("script line 2: no shot fired"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("script line 3"), std::string::npos) << r.err;
  const Json dump = Read("after.json");
  const auto shots = Events(dump, "shot");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["col"], 5);
  // The refused aim spent no step; the later shot waited out the first one's ten seconds.
  EXPECT_EQ(dump["steps"]["surplus"], 4);
  EXPECT_GT(shots[0]["t"].get<double>(), 10.0);
}

// A level in a mode level play cannot run yet never opens its window: neither from --level at
// start nor from the home window's Play, the next start.
TEST_F(LevelPlayTest, LevelsInModesNotYetPlayableKeepTheGameOnTheMainWindow) {
  struct Case {
    int mode;
    const char* line;
  };
  for (const Case& c : {// Boss levels play, but not without their boss file.
                        Case{3, "[error] Data/Boss/level1: missing; level not loaded"}}) {
    SCOPED_TRACE(c.mode);
    std::filesystem::remove_all(dir / "data");
    Json si = Json::array();
    for (int col = 0; col < 11; ++col) si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", 1 + col % 3}, {"s", 0}});
    std::ofstream(dir / "assets" / "Data" / "level1.json")
        << Json{{"i", 0}, {"m", c.mode}, {"d", 0}, {"sc", 20}, {"cm", 7}, {"si", si}}.dump();

    auto expectHome = [&c](const Json& dump) {
      EXPECT_EQ(dump["window"], "main window");
      EXPECT_EQ(dump["popups"], Json::array());
      EXPECT_EQ(dump["gameState"], -1);
      EXPECT_EQ(dump["gameMode"], 0) << "the refused level's record is not taken";
      EXPECT_TRUE(Events(dump, "begin").empty());
      int lines = 0;
      for (const Json& line : dump["log"]) lines += line == c.line ? 1 : 0;
      EXPECT_EQ(lines, 1) << dump["log"].dump();
    };
    auto r = Run({{{"t", 3}, {"dump", Path("start.json")}}}, {"--level", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    expectHome(Read("start.json"));

    r = Run({{{"t", 3}, {"click", "windows/main window/content/home page/play button"}}, {{"t", 5}, {"dump", Path("play.json")}}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    expectHome(Read("play.json"));
  }
}

TEST_F(LevelPlayTest, AStillFrameIsNotDrawnAgainAndAChangedOneIs) {
  WriteLevel(5);
  // A first start that has had the aiming lesson already, so nothing moves on level 1.
  std::ofstream(dir / "data" / "prefs.json") << Json{{"shootBubble", 1}}.dump();
  // Two screenshots a second apart while nothing moves, then one after the aim came up.
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 4}, {"screenshot", Path("first.png")}},
                      {{"t", 4}, {"dump", Path("first.json")}},
                      {{"t", 5}, {"screenshot", Path("still.png")}},
                      {{"t", 5}, {"dump", Path("still.json")}},
                      {{"t", 5.1}, {"touch", "began"}, {"x", 300}, {"y", 900}},
                      {{"t", 5.2}, {"touch", "moved"}, {"x", 250}, {"y", 1000}},
                      {{"t", 5.4}, {"screenshot", Path("aimed.png")}},
                      {{"t", 5.4}, {"dump", Path("aimed.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json first = Read("first.json");
  const Json still = Read("still.json");
  const Json aimed = Read("aimed.json");
  ASSERT_EQ(first["gameState"], 0);
  EXPECT_EQ(first["framesDrawn"], 1);
  EXPECT_GT(still["frame"], first["frame"]);
  EXPECT_EQ(still["framesDrawn"], first["framesDrawn"]);
  ASSERT_FALSE(Bytes("first.png").empty());
  EXPECT_EQ(Bytes("still.png"), Bytes("first.png"));

  ASSERT_FALSE(aimed["aim"].is_null());
  EXPECT_EQ(aimed["framesDrawn"], 2);
  EXPECT_NE(Bytes("aimed.png"), Bytes("still.png"));
}

TEST_F(LevelPlayTest, AScreenshotThatCannotBeWrittenFailsTheRunWithExitThree) {
  WriteLevel(5);
  const auto r = Run({{{"t", 0}, {"screenshot", Path("no such folder/x.png")}},
                      {{"t", 0.5}, {"dump", Path("after.json")}}});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("script line 1: the screenshot"), std::string::npos) << r.err;
  // Later lines still run.
  EXPECT_EQ(Read("after.json")["framesDrawn"], 1);
}

} // namespace
