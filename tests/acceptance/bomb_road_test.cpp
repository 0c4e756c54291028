// A special bubble set off by a shot as a player meets it: the shot beside a bomb, no match.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr int kColor = 2;
constexpr int kBomb = 4;

class BombRoadTest : public road::RoadTest {};

TEST_F(BombRoadTest, AShotBesideABombIsTakenByTheBombItHits) {
  // Row 0: red, yellow, _, yellow, the gap the red shot fills, the bomb, blue, _, _, blue, blue.
  struct Cell {
    int col;
    int type;
    int color;
  };
  const std::vector<Cell> cells = {{0, kColor, 1}, {1, kColor, 2}, {3, kColor, 2}, {5, kBomb, 0},
                                   {6, kColor, 4}, {9, kColor, 4}, {10, kColor, 4}};
  Json si = Json::array();
  for (const Cell& c : cells) si.push_back(road::LevelCell(0, c.col, c.type, c.color));
  WriteLevel(0, {{"m", 0}, {"d", 0}, {"sc", 5}, {"cm", 7}, {"gs", {1, 1, 1}}, {"si", si}});
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 4}}}},
                      {{"t", 6}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");

  const auto landed = Events(dump, "landed");
  ASSERT_EQ(landed.size(), 1u);
  ASSERT_EQ(landed[0]["col"], 4);
  const double at = landed[0]["t"].get<double>();
  // The hit on the bomb first, then its range: the shot and the blue beside it.
  const auto erases = Events(dump, "erase");
  ASSERT_EQ(erases.size(), 3u);
  EXPECT_EQ(erases[0]["col"], 5);
  EXPECT_EQ(erases[0]["cause"], 2);
  EXPECT_EQ(erases[1]["col"], 4);
  EXPECT_EQ(erases[1]["cause"], 4);
  EXPECT_EQ(erases[2]["col"], 6);
  EXPECT_EQ(erases[2]["cause"], 4);
  // All are scheduled by the erase check, 0.08 s after the landing.
  for (const Json& e : erases) EXPECT_NEAR(e["t"].get<double>() - at, 0.08, 2.0 / 60.0);
  const auto ranges = Events(dump, "range");
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0]["type"], kBomb);
  EXPECT_EQ(ranges[0]["row"], 0);
  EXPECT_EQ(ranges[0]["col"], 5);
  EXPECT_EQ(ranges[0]["cells"], 2);

  std::vector<int> left;
  for (const Json& cell : dump["board"]) left.push_back(cell["col"].get<int>());
  EXPECT_EQ(left, (std::vector<int>{0, 1, 3, 9, 10}));
  EXPECT_EQ(dump["gameState"], 0);
}

} // namespace
