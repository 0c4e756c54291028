// The level checker's player on small levels of its own, played in-process over the shipped
// assets: a win that needs the one right cell, one that needs a bomb set off, one that keeps
// clear of an eclipse, a loss, a file the game refuses, and a Soar and a Boss level.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/level_check/level_player.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// {col, row, colour} of plain colour bubbles.
Json Cells(const std::vector<std::vector<int>>& cells) {
  Json si = Json::array();
  for (const auto& c : cells) si.push_back({{"x", c[0]}, {"y", c[1]}, {"t", 2}, {"c", c[2]}, {"s", 0}});
  return si;
}

// {col, row, type} of colourless bubbles, added to the cells.
Json WithTypes(Json si, const std::vector<std::vector<int>>& cells) {
  for (const auto& c : cells) si.push_back({{"x", c[0]}, {"y", c[1]}, {"t", c[2]}, {"c", 0}, {"s", 0}});
  return si;
}

constexpr int kBomb = 4, kStone = 5, kEclipse = 24;

// A row of stones, x from first to last.
std::vector<std::vector<int>> Stones(int row, int first, int last) {
  std::vector<std::vector<int>> cells;
  for (int x = first; x <= last; ++x) cells.push_back({x, row, kStone});
  return cells;
}

std::vector<std::vector<int>> Joined(std::vector<std::vector<int>> a, const std::vector<std::vector<int>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class LevelCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay = fs::temp_directory_path() / ("level_check_test_" + std::to_string(getpid()));
    fs::remove_all(overlay);
    fs::create_directories(overlay / "Data");
    options.shippedAssets = BUBBLE_SOURCE_ASSETS;
    options.overlays = {overlay};
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(overlay, ec);
  }

  void Write(int level, const std::string& text) const {
    std::ofstream(overlay / "Data" / ("level" + std::to_string(level) + ".json")) << text;
  }

  fs::path overlay;
  level_check::PlayerOptions options;
};

TEST_F(LevelCheckTest, PlaysToTheEndAndReportsTheOutcome) {
  struct Case {
    const char* name;
    std::string file;
    bool loaded;
    bool won;
    int stepsLeft;
    int shots;
    std::string reason;  // contained in the reported reason
  };
  const std::vector<Case> cases{
      // One step: only a red shot beside the two reds wins (the yellow below them drops),
      // and the shooter's first colours are red.
      {"the one winning cell",
       Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 1}, {"cm", 3}, {"gs", {1, 1}},
            {"si", Cells({{9, 0, 1}, {10, 0, 1}, {9, 1, 2}})}}
           .dump(),
       true, true, 0, 1, ""},
      // Alternate colours over the whole top row cannot go in two shots.
      {"out of steps",
       Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 2}, {"cm", 3},
            {"si", Cells({{0, 0, 1}, {1, 0, 2}, {2, 0, 1}, {3, 0, 2}, {4, 0, 1}, {5, 0, 2}, {6, 0, 1},
                          {7, 0, 2}, {8, 0, 1}, {9, 0, 2}, {10, 0, 1}})}}
           .dump(),
       true, false, 0, 2, "out of steps"},
      // One step: no shot can match the two colours under the bomb, and the lowest cells lie
      // by a pillar of stones; only a shot beside the bomb clears the board.
      {"the bomb that clears the board",
       Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 1}, {"cm", 6}, {"gs", {2}},
            {"si", WithTypes(Cells({{0, 0, 2}, {1, 0, 4}}),
                             {{0, 1, kBomb}, {10, 0, kStone}, {9, 1, kStone}, {10, 2, kStone}, {9, 3, kStone},
                              {10, 4, kStone}})}}
           .dump(),
       true, true, 0, 1, ""},
      // Two red shots for the red under the stones: the lowest cells beside it lie by an
      // eclipse, which swallows a shot that matches nothing, so the pair must go higher up.
      {"the pair kept away from the eclipse",
       Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 2}, {"cm", 1}, {"gs", {1, 1}},
            {"si", WithTypes(Cells({{5, 1, 1}}),
                             Joined(Stones(0, 0, 10), {{3, 1, kStone}, {4, 2, kStone}, {4, 3, kStone},
                                                       {5, 3, kEclipse}}))}}
           .dump(),
       true, true, 0, 2, ""},
      {"refused by the loader", R"({"sc": 5, "si": {}})", false, false, 0, 0,
       "Data/level1: key \"si\": expected an array of cells; level not loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(1, c.file);
    const level_check::LevelResult result = level_check::PlayLevel(1, options);
    EXPECT_EQ(result.level, 1);
    EXPECT_EQ(result.loaded, c.loaded);
    EXPECT_EQ(result.won, c.won);
    EXPECT_EQ(result.stepsLeft, c.stepsLeft);
    EXPECT_EQ(result.shots, c.shots);
    EXPECT_EQ(result.strayShots, 0);
    if (c.reason.empty()) {
      EXPECT_TRUE(result.reason.empty()) << result.reason;
    } else {
      EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
  }
}

// A Soar and a Boss level, each won by one shot: a red beside the two reds of row 0 opens the
// way to row 0 for the dragon under them; a red beside the boss's two red track bubbles takes
// its two hit points.
TEST_F(LevelCheckTest, SoarAndBossLevelsAreWonByTheirGoals) {
  struct Case {
    const char* name;
    Json level;
    Json boss;  // null: no boss file
  };
  Json topRow = Cells({{0, 0, 2}, {1, 0, 4}, {2, 0, 2}, {3, 0, 4}, {4, 0, 2}, {5, 0, 4}, {6, 0, 2}, {7, 0, 4}, {8, 0, 2},
                       {9, 0, 1}, {10, 0, 1}});
  const std::vector<Case> cases{
      {"soar", Json{{"i", 0}, {"m", 2}, {"d", 0}, {"sc", 1}, {"cm", 7}, {"gs", {1, 1}}, {"si", topRow}}, nullptr},
      {"boss", Json{{"i", 0}, {"m", 3}, {"d", 1}, {"sc", 1}, {"cm", 1}, {"si", Json::array()}},
       Json{{"index", 1}, {"hit_point", 2}, {"hurt_type", 0}, {"position", {3, 5}}, {"tracks", {{{0, 0}, {0, 1}, {0, 2}}}},
            {"bubble_color", {1}}, {"bubble_type", {2}}, {"type_weight", {1}}, {"bubble_state", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(1, c.level.dump());
    if (!c.boss.is_null()) {
      fs::create_directories(overlay / "Data" / "Boss");
      std::ofstream(overlay / "Data" / "Boss" / "level1.json") << c.boss.dump();
    }
    const level_check::LevelResult result = level_check::PlayLevel(1, options);
    EXPECT_TRUE(result.won) << result.reason;
    EXPECT_EQ(result.stepsLeft, 0);
    EXPECT_EQ(result.shots, 1);
  }
}

// The same level and seed play the same game.
TEST_F(LevelCheckTest, ARunRepeatsExactly) {
  Write(1, Json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 12}, {"cm", 7},
                {"si", Cells({{0, 0, 1}, {1, 0, 2}, {2, 0, 4}, {3, 0, 1}, {4, 0, 2}, {5, 0, 4}, {6, 0, 1},
                              {7, 0, 2}, {8, 0, 4}, {9, 0, 1}, {10, 0, 2}, {0, 1, 4}, {4, 1, 1}, {8, 1, 2}})}}
               .dump());
  const level_check::LevelResult first = level_check::PlayLevel(1, options);
  const level_check::LevelResult second = level_check::PlayLevel(1, options);
  ASSERT_TRUE(first.loaded);
  EXPECT_EQ(first.won, second.won);
  EXPECT_EQ(first.stepsLeft, second.stepsLeft);
  EXPECT_EQ(first.shots, second.shots);
  EXPECT_EQ(first.swaps, second.swaps);
}

} // namespace
