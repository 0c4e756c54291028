// Shipped level 7, the first Rescue level, as a new player meets it: past the mode's guide, one
// shot frees a bird, and an egg that the shot's drop took flies back onto the board.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr const char* kGuideNext = "popups/resuce mode guide pop/panel/continue button";
constexpr int kBirdEgg = 49;
constexpr int kRescue = 1;
constexpr int kPlaying = 0;

class RescueLevelRoadTest : public road::RoadTest {};

TEST_F(RescueLevelRoadTest, AShotOnLevelSevenFreesABirdAndAFallingEggFliesBack) {
  // The guide has three pages. With this seed the shooter holds yellow, and a yellow shot into
  // (5, 3) takes a group that holds the yellow egg of row 1; its drop takes the blue egg of row 4.
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"click", kGuideNext}},
                      {{"t", 0}, {"click", kGuideNext}},
                      {{"t", 0}, {"click", kGuideNext}},
                      {{"t", 4}, {"dump", Path("start.json")}},
                      {{"t", 4}, {"shoot", {{"row", 5}, {"col", 3}}}},
                      {{"t", 12}, {"dump", Path("after.json")}}},
                     {"--level", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json start = Read("start.json");
  ASSERT_EQ(start["gameMode"], kRescue);
  ASSERT_EQ(start["gameState"], kPlaying);
  EXPECT_TRUE(start["popups"].empty());
  EXPECT_EQ(start["model"]["RescueModeTargetCnt"], 3);
  EXPECT_EQ(start["model"]["RescueModeDisplayScore"], 0);
  ASSERT_EQ(start["shooter"][0]["color"], 2) << "the seed no longer gives a yellow shot";
  int eggsAtStart = 0;
  for (const Json& cell : start["board"]) eggsAtStart += cell["type"] == kBirdEgg ? 1 : 0;
  EXPECT_EQ(eggsAtStart, 3);

  const Json after = Read("after.json");
  const auto rescued = Events(after, "rescued");
  ASSERT_EQ(rescued.size(), 1u);
  EXPECT_EQ(rescued[0]["score"], 1);
  EXPECT_EQ(after["model"]["RescueModeScore"], 1);
  EXPECT_EQ(after["model"]["RescueModeDisplayScore"], 1);
  EXPECT_EQ(after["gameState"], kPlaying) << "two birds are still to free";

  // The egg that fell is back on the board where it landed, with the one left in row 1.
  const auto landed = Events(after, "bird landed");
  ASSERT_EQ(landed.size(), 1u);
  std::set<std::pair<int, int>> eggs;
  for (const Json& cell : after["board"]) {
    if (cell["type"] == kBirdEgg) eggs.emplace(cell["row"].get<int>(), cell["col"].get<int>());
  }
  EXPECT_EQ(eggs.size(), 2u);
  EXPECT_EQ(eggs.count({landed[0]["row"].get<int>(), landed[0]["col"].get<int>()}), 1u);
  EXPECT_TRUE(Events(after, "bird out").empty());
}

} // namespace
