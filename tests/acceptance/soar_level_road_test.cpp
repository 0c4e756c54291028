// A small Soar level played headless: thirteen rows with a channel up the middle, plugged by
// red bubbles in rows 5 and 6. The dragon enters below the board and climbs to the plug; a red
// shot into the plug opens the channel, the window shifts and the dragon reaches row 0 and
// flies out before the win's popup. Shots below the board leave it where it is until the
// steps run out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr int kSoar = 2;
constexpr int kPlaying = 0;
constexpr int kSuccess = 2;
constexpr int kFail = 3;
constexpr int kRows = 13;
constexpr int kRed = 1;

class SoarLevelRoadTest : public road::RoadTest {
 protected:
  // Columns 3..6 of every row are the channel; rows 5 and 6 of it are the red plug, the rest
  // of the board yellow and blue, so no red shot matches outside the plug.
  static Json ChannelLevel(int steps) {
    Json si = Json::array();
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) {
        const bool channel = col >= 3 && col <= 6;
        if (channel && row != 5 && row != 6) continue;
        si.push_back(road::LevelCell(row, col, 2, channel ? kRed : ((row + col) % 2 != 0 ? 2 : 4)));
      }
    }
    return {{"m", kSoar}, {"d", 0}, {"sc", steps}, {"cm", 7}, {"gs", {kRed, kRed, kRed}}, {"si", si}};
  }

  static double TimeOf(const Json& dump, const std::string& name) {
    const auto found = Events(dump, name);
    return found.empty() ? -1.0 : found.back()["t"].get<double>();
  }
};

TEST_F(SoarLevelRoadTest, AShotThroughThePlugLetsTheDragonReachRowZeroAndFlyOutBeforeTheWin) {
  WriteLevel(0, ChannelLevel(3));
  const auto r = Run({{{"t", 1}, {"click", kBannerPlay}},
                      {{"t", 5}, {"dump", Path("start.json")}},
                      {{"t", 6}, {"shoot", {{"row", 7}, {"col", 4}}}},
                      {{"t", 14}, {"dump", Path("won.json")}}},
                     {"--level", "1", "--seconds", "15"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json start = Read("start.json");
  ASSERT_EQ(start["gameMode"], kSoar);
  EXPECT_EQ(start["gameState"], kPlaying);
  EXPECT_EQ(start["boardWindow"], (Json{{"baseRow", 2}, {"topRow", kRows}}));
  // In at row 13, column 0, then along row 13 and up the channel to the plug.
  EXPECT_EQ(start["dragon"], (Json{{"row", 7}, {"col", 3}, {"moving", false}}));
  EXPECT_EQ(start["model"]["SoarModeCurrRow"], 7);
  EXPECT_EQ(start["model"]["gameTarget"], kRows - 1);
  ASSERT_EQ(Events(start, "dragon").size(), 1u);
  EXPECT_EQ(Events(start, "dragon")[0]["cells"], 8);

  const Json won = Read("won.json");
  const auto shifts = Events(won, "window shift");
  ASSERT_EQ(shifts.size(), 1u);
  // Rows 11 and 12 fall, and the rows above them the channel had cut off from row 0.
  EXPECT_EQ(shifts[0]["baseRow"], 0);
  EXPECT_EQ(shifts[0]["topRow"], 11);
  EXPECT_GT(shifts[0]["dropped"].get<int>(), 0);
  const auto climbs = Events(won, "dragon");
  ASSERT_EQ(climbs.size(), 2u);
  EXPECT_EQ(climbs[1]["row"], 0);
  EXPECT_EQ(won["model"]["SoarModeCurrRow"], 0);
  EXPECT_EQ(won["gameState"], kSuccess);
  EXPECT_TRUE(Events(won, "game over").empty());

  // The climb, then the win with its board clear, then the exit, then the popup.
  const double success = TimeOf(won, "success");
  const double out = TimeOf(won, "dragon out");
  ASSERT_GT(success, 0.0);
  EXPECT_GE(success, climbs[1]["t"].get<double>());
  EXPECT_NEAR(out - success, 1.75, 0.05);
  double congratulate = -1.0;
  for (const Json& popup : Events(won, "popup")) {
    if (popup["popup"] == "congratulate pop") congratulate = popup["t"].get<double>();
  }
  EXPECT_GE(congratulate, out);
}

// The shooter opens while the dragon still climbs to the plug: a shot at the cell it climbs to
// stops there as at a bubble and settles beside it.
TEST_F(SoarLevelRoadTest, AShotAtTheDragonsGoalDuringItsEntryClimbSettlesBesideIt) {
  WriteLevel(0, ChannelLevel(3));
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 7}, {"col", 3}}}},
                      {{"t", 8}, {"dump", Path("after.json")}}},
                     {"--level", "1", "--seconds", "9"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json after = Read("after.json");
  const auto shots = Events(after, "shot");
  const auto landed = Events(after, "landed");
  const auto climbs = Events(after, "dragon");
  ASSERT_EQ(shots.size(), 1u);
  ASSERT_EQ(landed.size(), 1u);
  ASSERT_GE(climbs.size(), 1u);
  EXPECT_LT(shots[0]["t"].get<double>(), climbs[0]["t"].get<double>()) << "fired during the climb";
  EXPECT_EQ(climbs[0]["row"], 7);
  EXPECT_EQ(climbs[0]["col"], 3);
  EXPECT_FALSE(landed[0]["row"] == 7 && landed[0]["col"] == 3) << landed[0].dump();
}

TEST_F(SoarLevelRoadTest, ShotsBelowTheBoardFallAtTheShiftAndTheLastStepLosesWithTheDragonBelowThePlug) {
  WriteLevel(0, ChannelLevel(2));
  const auto r = Run({{{"t", 1}, {"click", kBannerPlay}},
                      {{"t", 6}, {"shoot", {{"row", 13}, {"col", 8}}}},
                      {{"t", 9}, {"dump", Path("one.json")}},
                      {{"t", 10}, {"shoot", {{"row", 13}, {"col", 1}}}},
                      {{"t", 14}, {"dump", Path("lost.json")}}},
                     {"--level", "1", "--seconds", "15"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json one = Read("one.json");
  EXPECT_EQ(one["gameState"], kPlaying);
  EXPECT_EQ(one["dragon"], (Json{{"row", 7}, {"col", 3}, {"moving", false}}));
  EXPECT_EQ(one["steps"]["surplus"], 1);
  EXPECT_EQ(one["waitShoot"], false);

  const Json lost = Read("lost.json");
  EXPECT_EQ(Events(lost, "shot").size(), 2u);
  EXPECT_EQ(lost["gameState"], kFail);
  EXPECT_EQ(Events(lost, "game over").size(), 1u);
  // Each shot hangs below the board and brings the window's first row to four rows above
  // the dragon: the window shifts back and the shot falls.
  const auto shifts = Events(lost, "window shift");
  ASSERT_EQ(shifts.size(), 2u);
  for (const Json& shift : shifts) {
    EXPECT_EQ(shift["baseRow"], 2);
    EXPECT_EQ(shift["topRow"], kRows);
    EXPECT_EQ(shift["dropped"], 1);
  }
  EXPECT_EQ(lost["board"].size(), one["board"].size());
  EXPECT_TRUE(Events(lost, "success").empty());
  EXPECT_EQ(lost["model"]["SoarModeCurrRow"], 7);
  // Only the entry's climb: the dragon had nowhere higher to go.
  EXPECT_EQ(Events(lost, "dragon").size(), 1u);
}

} // namespace
