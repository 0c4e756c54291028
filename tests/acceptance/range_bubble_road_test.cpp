// Range bubbles on a level as a player meets them: a shot beside a bomb sets it off, and the
// arrows turn after every step unless frozen.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr int kColor = 2;
constexpr int kBomb = 4;
constexpr int kStone = 5;
constexpr int kArrowLeft = 18;
constexpr int kArrowUpperLeft = 19;
constexpr int kArrowUpperRight = 20;
constexpr int kArrowRight = 21;
// Freeze (64) as level files store it, bit-reversed over 16 bits.
constexpr int kFrozenInFile = 512;

class RangeBubbleRoadTest : public road::RoadTest {};

TEST_F(RangeBubbleRoadTest, AShotBesideABombSetsItOffAndArrowsTurnAfterEachStep) {
  // Row 0: the bomb, stones between, two yellows to keep the level going, and three arrows,
  // the last one frozen. Every shot lands in row 1 under stones or the bomb.
  struct Cell {
    int col;
    int type;
    int state;
  };
  const std::vector<Cell> cells = {
      {0, kBomb, 0},           {1, kStone, 0}, {2, kStone, 0},           {3, kStone, 0},
      {4, kColor, 0},          {5, kColor, 0}, {6, kArrowLeft, 0},       {7, kStone, 0},
      {8, kArrowRight, 0},     {9, kStone, 0}, {10, kArrowUpperLeft, kFrozenInFile},
  };
  Json si = Json::array();
  for (const Cell& c : cells) {
    si.push_back(road::LevelCell(0, c.col, c.type, c.type == kColor ? 2 : 0, c.state));
  }
  WriteLevel(0, {{"m", 0}, {"d", 0}, {"sc", 5}, {"cm", 2}, {"si", si}});
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 1}, {"col", 0}}}},
                      {{"t", 6}, {"dump", Path("one.json")}},
                      {{"t", 6}, {"shoot", {{"row", 1}, {"col", 2}}}},
                      {{"t", 12}, {"dump", Path("two.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const auto arrows = [](const Json& dump) {
    std::map<int, std::pair<int, int>> found;  // col -> type, state
    for (const Json& cell : dump["board"]) {
      const int type = cell["type"].get<int>();
      if (cell["row"] == 0 && type >= kArrowLeft && type <= kArrowRight) {
        found[cell["col"].get<int>()] = {type, cell["state"].get<int>()};
      }
    }
    return found;
  };

  const Json one = Read("one.json");
  bool bombHit = false;
  for (const Json& e : Events(one, "erase")) {
    if (e["row"] == 0 && e["col"] == 0) bombHit = e["cause"] == 2;
  }
  EXPECT_TRUE(bombHit) << "the landing beside it is a hit";
  int bombSounds = 0;
  for (const Json& sound : one["sounds"]) bombSounds += sound["name"] == "ElementBombBreak" ? 1 : 0;
  EXPECT_EQ(bombSounds, 1);
  for (const Json& cell : one["board"]) EXPECT_NE(cell["type"], kBomb) << "the bomb has left the board";
  ASSERT_EQ(Events(one, "step after").size(), 1u);
  EXPECT_EQ(arrows(one), (std::map<int, std::pair<int, int>>{
                             {6, {kArrowUpperLeft, 0}}, {8, {kArrowLeft, 0}}, {10, {kArrowUpperLeft, 64}}}));

  const Json two = Read("two.json");
  ASSERT_EQ(Events(two, "step after").size(), 2u);
  EXPECT_EQ(arrows(two), (std::map<int, std::pair<int, int>>{
                             {6, {kArrowUpperRight, 0}}, {8, {kArrowUpperLeft, 0}}, {10, {kArrowUpperLeft, 64}}}));
  EXPECT_EQ(two["gameState"], 0);
}

} // namespace
