// A small Boss level laid over level 4, played headless: its tracks fill the top row, one shot
// matching two track bubbles wins it, and a shot that matches nothing on the last move loses it
// while the boss fires back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr int kLevel = 3;  // level 4: no aiming or swap lesson
constexpr int kBoss = 3;
constexpr int kPlaying = 0;
constexpr int kSuccess = 2;
constexpr int kFail = 3;
constexpr int kRed = 1;
constexpr int kBlue = 4;
constexpr int kFreezeCode = 1 << (15 - 6);

class BossLevelRoadTest : public road::RoadTest {
 protected:
  // Two five-point tracks along row 0 entering beside the boss at (1, 5); red and blue bubbles;
  // every bullet lays a freeze.
  void WriteBossLevel(int steps) const {
    std::ofstream(dir / "assets" / "Data" / ("level" + std::to_string(kLevel + 1) + ".json"))
        << Json{{"i", kLevel}, {"m", kBoss}, {"d", 0}, {"sc", steps}, {"cm", 5}, {"si", Json::array()}}.dump();
    std::filesystem::create_directories(dir / "assets" / "Data" / "Boss");
    std::ofstream(dir / "assets" / "Data" / "Boss" / ("level" + std::to_string(kLevel + 1) + ".json"))
        << Json{{"index", 2},
                {"hit_point", 3},
                {"hurt_type", 0},
                {"position", {1, 5}},
                {"tracks", {{{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}, {{0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}}}},
                {"bubble_color", {1, 3}},
                {"bubble_type", {2}},
                {"type_weight", {1}},
                {"attach_type", {1}},
                {"attach_state", kFreezeCode}}
               .dump();
  }

  static Json Slot(int col, int color) { return {{"row", 0}, {"col", col}, {"type", 2}, {"color", color}}; }
};

// With seed 1 the tracks bring blue to (0, 3), (0, 7) and (0, 8), red elsewhere, and the shooter
// holds blue.
TEST_F(BossLevelRoadTest, AShotMatchingTwoTrackBubblesWinsAndAShotMatchingNothingOnTheLastMoveLoses) {
  seed = 1;
  WriteBossLevel(10);
  auto r = Run({{{"t", 0}, {"click", kBannerPlay}},
                {{"t", 5}, {"dump", Path("start.json")}},
                {{"t", 5}, {"shoot", {{"row", 1}, {"col", 7}}}},
                {{"t", 12}, {"dump", Path("won.json")}}},
               {"--level", std::to_string(kLevel + 1)});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json start = Read("start.json");
  ASSERT_EQ(start["gameMode"], kBoss);
  ASSERT_EQ(start["gameState"], kPlaying);
  ASSERT_EQ(start["shooter"][0]["color"], kBlue) << "the seed no longer gives a blue shot";
  const Json boss = start["boss"];
  EXPECT_EQ(boss["hitPoint"], 3);
  EXPECT_EQ(boss["bossHp"], 3);
  EXPECT_EQ(boss["isDie"], false);
  EXPECT_EQ(boss["isInjured"], false);
  EXPECT_EQ(boss["cell"], Json({1, 5}));
  EXPECT_EQ(boss["tracks"],
            Json({{nullptr, Slot(3, kBlue), Slot(2, kRed), Slot(1, kRed), Slot(0, kRed)},
                  {nullptr, Slot(7, kBlue), Slot(8, kBlue), Slot(9, kRed), Slot(10, kRed)}}));
  ASSERT_EQ(Events(start, "tracks filled").size(), 1u);
  EXPECT_DOUBLE_EQ(Events(start, "tracks filled")[0]["seconds"].get<double>(), 0.75);
  EXPECT_EQ(start["boardWindow"], Json({{"baseRow", 0}, {"topRow", 1}}));

  // Both track bubbles and the shot itself hurt the boss, one each.
  const Json won = Read("won.json");
  const auto hurts = Events(won, "boss hurt");
  ASSERT_EQ(hurts.size(), 3u);
  for (std::size_t i = 0; i < hurts.size(); ++i) {
    EXPECT_EQ(hurts[i]["damage"], 1);
    EXPECT_EQ(hurts[i]["hitPoint"], 2 - static_cast<int>(i));
  }
  EXPECT_EQ(Events(won, "success").size(), 1u);
  EXPECT_EQ(won["gameState"], kSuccess);
  EXPECT_TRUE(Events(won, "bullet").empty()) << "a winning turn gets no attack";
  EXPECT_TRUE(Events(won, "step after").empty());
  const auto opened = Opened(won);
  EXPECT_NE(std::find(opened.begin(), opened.end(), "congratulate pop"), opened.end());
  EXPECT_EQ(won["boss"]["isDie"], true);
  EXPECT_EQ(won["boss"]["hitPoint"], 0);

  // One move, spent on a blue shot among reds: the boss is not hit, so it fires, and the level
  // is lost.
  std::filesystem::remove_all(dir / "data");
  std::filesystem::create_directories(dir / "data");
  WriteBossLevel(1);
  r = Run({{{"t", 0}, {"click", kBannerPlay}},
           {{"t", 0}, {"shoot", {{"row", 1}, {"col", 1}}}},
           {{"t", 8}, {"dump", Path("lost.json")}}},
          {"--level", std::to_string(kLevel + 1)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json lost = Read("lost.json");
  EXPECT_TRUE(Events(lost, "boss hurt").empty());
  EXPECT_TRUE(Events(lost, "success").empty());
  EXPECT_EQ(Events(lost, "game over").size(), 1u);
  EXPECT_EQ(lost["gameState"], kFail);
  EXPECT_EQ(lost["boss"]["hitPoint"], 3);
  // The full tracks only settle again: one cell's time.
  const auto fills = Events(lost, "tracks filled");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_NEAR(fills[1]["seconds"].get<double>(), 0.15, 1e-6);
  const auto bullets = Events(lost, "bullet");
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]["kind"], 1);
  EXPECT_EQ(bullets[0]["skipped"], false);
  bool frozen = false;
  for (const Json& cell : lost["board"]) {
    if (cell["row"] == bullets[0]["row"] && cell["col"] == bullets[0]["col"]) frozen = cell["state"] != 0;
  }
  EXPECT_TRUE(frozen) << "the bullet's target carries its state";
}

} // namespace
