// Creatures on levels as a player meets them: a Rescue level won as its last bird is freed and
// lost with a bird still in its egg, and a bee let out of a pixie stinging the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

// Plays whole levels from a script and judges them by the state written out along the way. A test
// writes a level as JSON, hands Run a list of timed clicks, shots and dumps, checks the exit code,
// then reads the dumps back and compares model values and recorded events. The Rescue tests share
// the board from TwoBirds, and the steps passed to it decide between a win and a loss. Run has
// returned before a dump is read, so a script's times settle which moment of play a dump shows.
constexpr int kColor = 2;
constexpr int kPixie = 47;
constexpr int kBirdEgg = 49;
// Colours are numbered apart from the cell types above: kYellow and kColor are both 2, so swapping
// Cell's type and color arguments goes unnoticed by the compiler.
constexpr int kRed = 1;
constexpr int kYellow = 2;
constexpr int kBlue = 4;

Json Cell(int row, int col, int type, int color) { return road::LevelCell(row, col, type, color); }

class CreatureRoadTest : public road::RoadTest {
 protected:
  // Row 0: a red and a red egg, then a blue and a blue egg; a red shot into (0, 2) frees the
  // first bird and a blue one into (0, 7) the second.
  static Json TwoBirds(int steps) {
    // Columns 2 to 4 start empty and keep the pairs apart: a red shot at column 2 makes a run of
    // three over columns 0 to 2 and touches no blue. Two steps allow one shot for each bird; one
    // step leaves the second bird in its egg.
    return {{"m", 1},
            {"d", 0},
            {"sc", steps},
            {"cm", 5},
            {"gs", {1, 3}},
            {"si", {Cell(0, 0, kColor, kRed), Cell(0, 1, kBirdEgg, kRed), Cell(0, 5, kColor, kBlue),
                    Cell(0, 6, kBirdEgg, kBlue)}}};
  }
};

TEST_F(CreatureRoadTest, ARescueLevelIsWonAsItsLastBirdIsFreed) {
  WriteLevel(0, TwoBirds(2));
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 4}, {"dump", Path("first.json")}},
                      {{"t", 4}, {"shoot", {{"row", 0}, {"col", 7}}}},
                      {{"t", 8}, {"dump", Path("won.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json first = Read("first.json");
  EXPECT_EQ(Events(first, "begin")[0]["mode"], 1);
  EXPECT_EQ(first["model"]["RescueModeTargetCnt"], 2);
  EXPECT_EQ(first["model"]["RescueModeScore"], 1);
  ASSERT_EQ(Events(first, "rescued").size(), 1u);
  EXPECT_EQ(Events(first, "rescued")[0]["score"], 1);
  EXPECT_EQ(first["model"]["RescueModeDisplayScore"], 1);
  EXPECT_EQ(Events(first, "step after").size(), 1u);
  EXPECT_TRUE(Events(first, "success").empty());

  const Json won = Read("won.json");
  // The second bird is freed by the second of two steps, so the level is won just as its steps run
  // out. The win has to count, with no game over beside it.
  EXPECT_EQ(Events(won, "success").size(), 1u);
  EXPECT_TRUE(Events(won, "game over").empty());
  EXPECT_EQ(won["model"]["RescueModeScore"], 2);
  EXPECT_EQ(won["model"]["RescueModeDisplayScore"], 2) << "the last bird reached the counter";
  const auto rescued = Events(won, "rescued");
  ASSERT_EQ(rescued.size(), 2u);
  EXPECT_EQ(rescued[1]["score"], 2);
  EXPECT_TRUE(Events(won, "bird out").empty());
  const auto opened = Opened(won);
  EXPECT_NE(std::find(opened.begin(), opened.end(), "congratulate pop"), opened.end());
}

TEST_F(CreatureRoadTest, ARescueLevelIsLostOnItsLastStepWithABirdLeft) {
  WriteLevel(0, TwoBirds(1));
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 5}, {"dump", Path("lost.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json lost = Read("lost.json");
  EXPECT_EQ(Events(lost, "game over").size(), 1u);
  EXPECT_TRUE(Events(lost, "success").empty());
  EXPECT_EQ(lost["model"]["RescueModeScore"], 1);
  EXPECT_EQ(lost["gameState"], 3);
  const auto opened = Opened(lost);
  EXPECT_NE(std::find(opened.begin(), opened.end(), "game over banner"), opened.end());
}

TEST_F(CreatureRoadTest, OnLevelSevenTheRescueGuideComesFirstThenAShotFreesABird) {
  WritePrefs({});
  // Level files are numbered from 0 and --level from 1, so index 6 is the level that "--level 7"
  // starts.
  WriteLevel(6, TwoBirds(2));
  const char* guide = "popups/resuce mode guide pop/panel/continue button";
  // Three presses on the same button, half a second apart, take the guide to its end. The shot
  // comes a second later, and the empty popup list in freed.json shows that the guide did close.
  const auto r = Run({{{"t", 1}, {"click", kBannerPlay}},
                      {{"t", 2}, {"dump", Path("guide.json")}},
                      {{"t", 2.5}, {"click", guide}},
                      {{"t", 3}, {"click", guide}},
                      {{"t", 3.5}, {"click", guide}},
                      {{"t", 4.5}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 8}, {"dump", Path("freed.json")}}},
                     {"--level", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("guide.json")["popups"], Json::array({"resuce mode guide pop"}));
  const Json freed = Read("freed.json");
  EXPECT_EQ(freed["popups"], Json::array());
  ASSERT_EQ(Events(freed, "rescued").size(), 1u);
  EXPECT_EQ(Events(freed, "rescued")[0]["score"], 1);
  EXPECT_EQ(freed["model"]["RescueModeDisplayScore"], 1);
  EXPECT_EQ(freed["model"]["RescueModeTargetCnt"], 2);
}

TEST_F(CreatureRoadTest, ABeeLetOutOfAPixieStingsABubbleAndTakesItsGroup) {
  // The red shot bursts the pixie with two reds; yellows and blues are left for the bee.
  WriteLevel(0, {{"m", 0},
                 {"d", 0},
                 {"sc", 5},
                 {"cm", 7},
                 {"gs", {1, 1}},
                 {"si", {Cell(0, 0, kPixie, kRed), Cell(0, 1, kColor, kRed), Cell(0, 4, kColor, kYellow),
                         Cell(0, 5, kColor, kYellow), Cell(0, 7, kColor, kBlue), Cell(0, 8, kColor, kBlue),
                         Cell(0, 9, kColor, kYellow)}}});
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 6}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");

  const auto queued = Events(dump, "queued");
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]["queue"], "perform");
  EXPECT_EQ(queued[0]["key"], "pixie");
  const auto attacks = Events(dump, "attack");
  ASSERT_EQ(attacks.size(), 1u);
  const std::pair<int, int> target{attacks[0]["row"].get<int>(), attacks[0]["col"].get<int>()};
  // The bee's group, by the target's colour.
  const std::set<std::pair<int, int>> groups[] = {{{0, 4}, {0, 5}}, {{0, 7}, {0, 8}}, {{0, 9}}};
  std::set<std::pair<int, int>> stung;
  for (const Json& e : Events(dump, "erase")) {
    // Cause 4 separates the bee's erasures from those of the red burst. The set drops their order,
    // which is not under test.
    if (e["cause"] == 4) stung.emplace(e["row"].get<int>(), e["col"].get<int>());
  }
  bool matched = false;
  // The bee may pick any of the three groups. A target of (0, 5) must take (0, 4) with it, while
  // (0, 9) goes alone because the blues cut it off from the other yellows. A target outside the
  // groups leaves matched false.
  for (const auto& group : groups) {
    if (group.contains(target)) {
      EXPECT_EQ(stung, group);
      matched = true;
    }
  }
  EXPECT_TRUE(matched) << target.first << ", " << target.second;
  EXPECT_EQ(Events(dump, "step after").size(), 1u) << "the turn waited for the sting, then went on";
  EXPECT_TRUE(Events(dump, "no attack").empty());
}

} // namespace
