// Stones and diamonds on a level as a player meets them: a match and a hit beside them leave
// them in place, and they fall with what held them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr int kColor = 2;
constexpr int kStone = 5;
constexpr int kDiamond = 27;

class StoneDiamondRoadTest : public road::RoadTest {};

TEST_F(StoneDiamondRoadTest, AMatchAndAHitBesideThemLeaveThemAndTheyFallWithWhatHeldThem) {
  // Row 0: stone, diamond, two reds, the gap the red shot fills, a stone, three reds far off.
  // Below the two reds hangs a stone, and below that a diamond.
  const std::vector<std::tuple<int, int, int>> cells = {
      {0, 0, kStone}, {0, 1, kDiamond}, {0, 2, kColor}, {0, 3, kColor}, {0, 5, kStone},
      {0, 8, kColor}, {0, 9, kColor},   {0, 10, kColor}, {1, 2, kStone}, {2, 2, kDiamond},
  };
  Json si = Json::array();
  for (const auto& [row, col, type] : cells) {
    si.push_back({{"x", col}, {"y", row}, {"t", type}, {"c", type == kColor ? 1 : 0}, {"s", 0}});
  }
  WriteLevel(0, {{"m", 0}, {"d", 0}, {"sc", 5}, {"cm", 1}, {"si", si}});
  const auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 4}}}},
                      {{"t", 8}, {"dump", Path("after.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json dump = Read("after.json");

  const auto landed = Events(dump, "landed");
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0]["row"], 0);
  EXPECT_EQ(landed[0]["col"], 4);
  std::set<std::pair<int, int>> erased;
  for (const Json& e : Events(dump, "erase")) {
    EXPECT_EQ(e["cause"], 1);
    erased.emplace(e["row"].get<int>(), e["col"].get<int>());
  }
  EXPECT_EQ(erased, (std::set<std::pair<int, int>>{{0, 2}, {0, 3}, {0, 4}})) << "only the reds and the shot";
  std::set<std::pair<int, int>> fallen;
  for (const Json& e : Events(dump, "fall")) fallen.emplace(e["row"].get<int>(), e["col"].get<int>());
  EXPECT_EQ(fallen, (std::set<std::pair<int, int>>{{1, 2}, {2, 2}}));

  std::set<std::tuple<int, int, int, int>> board;
  for (const Json& cell : dump["board"]) board.emplace(cell["row"].get<int>(), cell["col"].get<int>(), cell["type"].get<int>(), cell["color"].get<int>());
  EXPECT_EQ(board, (std::set<std::tuple<int, int, int, int>>{{0, 0, kStone, 0},
                                                            {0, 1, kDiamond, 0},
                                                            {0, 5, kStone, 0},
                                                            {0, 8, kColor, 1},
                                                            {0, 9, kColor, 1},
                                                            {0, 10, kColor, 1}}));
  // A fall breaks no stone.
  for (const Json& sound : dump["sounds"]) EXPECT_NE(sound["name"], "stone");
  EXPECT_EQ(dump["gameState"], 0);
}

} // namespace
