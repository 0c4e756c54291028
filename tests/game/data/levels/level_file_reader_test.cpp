/*
 * Checks how level and boss JSON is turned into game data, and that unusable input is refused with
 * one error line naming the file and, where there is one, the key. Most tests hand text straight
 * to LevelFileReader, where the file name serves the message; boss text then goes on through
 * ToBossData, which turns lists and weights into the form play uses. The last test writes real
 * files and loads them through the application model, to show that a refused board leaves the
 * current game untouched. Process-wide state is reset around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "game/data/levels/json_boss_data.hpp"
#include "game/data/levels/level_file_reader.hpp"
#include "game/data/model/application_model.hpp"

namespace {

using Test_Version::BossData;
using Test_Version::BossHurtType;
using Test_Version::BubbleInfo;
using Test_Version::BubbleType;
using Test_Version::JsonBossData;
using Test_Version::LevelConf;
using Test_Version::LevelFileReader;
using Test_Version::Vector2Int;

// The required keys of a boss file, to which a case adds its own.
std::string Boss(const std::string& extra) {
  // The closing brace is left off so that the extra keys can follow. An extra may repeat a
  // required key, as in "position": [2]; those cases rely on the parser keeping the later of two
  // equal keys, so the broken value replaces the good one.
  std::string text = R"({"position": [2, 5], "tracks": [[[0, 0], [1, 0]]], "bubble_color": [1],)"
                     R"( "bubble_type": [2], "type_weight": [1])";
  if (!extra.empty()) text += ", " + extra;
  return text + "}";
}

class LevelFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetProcessState(); }
  void TearDown() override { engine::ResetProcessState(); }

  static LevelConf Level(const std::string& text) {
    engine::Log::Capture log;
    // The name is used for messages; no such file needs to exist.
    auto conf = LevelFileReader::ReadLevelConf(text, "Data/level9");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a refusal the caller gets an empty LevelConf, so its own
    // checks fail instead of reading an empty optional.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0) << text;
    return conf.value_or(LevelConf{});
  }
  static BossData BossOf(const std::string& text) {
    engine::Log::Capture log;
    auto json = LevelFileReader::ReadJsonBossData(text, "Data/Boss/level9");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0) << text;
    return json ? json->ToBossData() : BossData{};
  }
};

TEST_F(LevelFileReaderTest, LevelFilesReadEveryKeyAndZeroTheAbsentOnes) {
  // The unknown key "zz" must be passed over without an error. The cells also touch the column
  // limits: even rows have 11 columns and odd rows 10, so x = 10 is allowed in row 40 and x = 9 is
  // the last in row 1.
  const LevelConf full = Level(R"({"i": 4, "m": 2, "d": 1, "sc": 25, "ts": 7, "gs": [3, 4], "cm": 7, "zz": "x",
      "si": [{"x": 0, "y": 0, "t": 2, "c": 1, "s": 0}, {"x": 1, "y": 0, "t": 4, "c": 0, "s": 4},
             {"x": 9, "y": 1, "t": 25, "c": 3, "s": 1024}, {"x": 10, "y": 40, "t": 47, "c": 16}]})");
  EXPECT_EQ(full.id, 4);
  EXPECT_EQ(full.mode, 2);
  EXPECT_EQ(full.difficult, 1);
  EXPECT_EQ(full.stepCnt, 25);
  EXPECT_EQ(full.targetScore, 7);
  EXPECT_EQ(full.guideSteps, (std::vector<int>{3, 4}));
  EXPECT_EQ(full.colorMask, 7);
  ASSERT_EQ(full.stageInfo.size(), 4u);
  BubbleInfo second(1, 0);
  second.type = 4;
  second.state = 4;  // kept in the file's form
  EXPECT_EQ(full.stageInfo[1], second);
  // A cell's colour is a bit mask, so 3 is the two colours 1 and 2 together. Boss files list
  // colour numbers instead.
  EXPECT_EQ(full.stageInfo[2].color, 3);
  // This cell has no "s" key, and an absent state reads as 0.
  EXPECT_EQ(full.stageInfo[3].state, 0);

  // The two keys a level cannot do without.
  const LevelConf bare = Level(R"({"sc": 1, "si": []})");
  LevelConf zero;
  zero.stepCnt = 1;
  EXPECT_EQ(bare, zero);
  // An absent list stays without a value, which differs from a list that is present and empty.
  EXPECT_FALSE(bare.guideSteps.has_value());
}

TEST_F(LevelFileReaderTest, BossFilesConvertAsPlayNeedsThem) {
  const BossData boss = BossOf(R"({"index": 1, "hit_point": 30, "hurt_type": 1, "position": [2, 5, 9],
      "tracks": [[[0, 0], [1, 0], [2, 1]], [[0, 10], [1, 9]]], "bubble_color": [1, 3, 5],
      "bubble_type": [47, 2, 18], "type_weight": [1, 3], "bubble_state": 1028, "state_weight": [0.25, 0.75],
      "attach_type": [1, 4], "attach_state": 1024})");
  EXPECT_EQ(boss.bossIdx, 1);
  EXPECT_EQ(boss.hitPoint, 30);
  EXPECT_EQ(boss.hurtType, BossHurtType::PixieAttack);
  // The third number of the position is ignored. Track points are stricter: one with three numbers
  // is refused.
  EXPECT_EQ(boss.point, (Vector2Int{2, 5}));
  ASSERT_EQ(boss.trackPoints.size(), 2u);
  EXPECT_EQ(boss.trackPoints[0], (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 1}}));
  EXPECT_EQ(boss.trackPoints[1], (std::vector<Vector2Int>{{0, 10}, {1, 9}}));
  // Colour n becomes bit n - 1, so 1, 3 and 5 give 1 + 4 + 16 = 21.
  EXPECT_EQ(boss.colorMask, 21);
  // File order, normalised; a type past the last weight gets no entry.
  ASSERT_EQ(boss.typeInfos.size(), 2u);
  EXPECT_EQ(boss.typeInfos[0].first, BubbleType::Pixie);
  // The weights 1 and 3 add up to 4, giving 1/4 and 3/4. They pair with types by position, so type
  // 18, the third, has none.
  EXPECT_FLOAT_EQ(boss.typeInfos[0].second, 0.25f);
  EXPECT_EQ(boss.typeInfos[1].first, BubbleType::Color);
  EXPECT_FLOAT_EQ(boss.typeInfos[1].second, 0.75f);
  // Weights go to the stored bits from the lowest: 4 (vine on the board), then 1024 (cobweb).
  ASSERT_TRUE(boss.stateInfos.has_value());
  ASSERT_EQ(boss.stateInfos->size(), 2u);
  EXPECT_EQ((*boss.stateInfos)[0].first, 4);
  EXPECT_FLOAT_EQ((*boss.stateInfos)[0].second, 0.25f);
  EXPECT_EQ((*boss.stateInfos)[1].first, 1024);
  // The state bits run in the opposite order on the board: bit n moves to bit 15 - n. So 4 (bit 2)
  // becomes 8192 (bit 13), and 1024 (bit 10) becomes 32 (bit 5).
  EXPECT_EQ(Test_Version::_ApplicationModel::InverseBinary16((*boss.stateInfos)[0].first), 8192);
  EXPECT_EQ(Test_Version::_ApplicationModel::InverseBinary16((*boss.stateInfos)[1].first), 32);
  EXPECT_EQ(boss.attachTypes, (std::vector<BubbleType>{BubbleType::Empty, BubbleType::Bomb}));
  // Already turned to the board's order, 1024 to 32, unlike the states above, which keep the
  // file's form until they are converted.
  EXPECT_EQ(boss.attachStateMask, 32);
}

TEST_F(LevelFileReaderTest, OptionalBossKeys) {
  struct Case {
    const char* extra;
    std::function<void(const BossData&)> check;
  };
  const std::vector<Case> cases{
      {"", [](const BossData& b) {
         // No weights means no state table at all, so callers must test for a value before using
         // it.
         EXPECT_FALSE(b.stateInfos.has_value());
         EXPECT_FALSE(b.attachTypes.has_value());
         EXPECT_EQ(b.attachStateMask, 0);
         EXPECT_EQ(b.bossIdx, 0);
       }},
      {R"("bubble_state": 1028, "state_weight": [])", [](const BossData& b) { EXPECT_FALSE(b.stateInfos); }},
      {R"("attach_type": [])", [](const BossData& b) {
         // An empty list is kept as a present, empty value, not treated as if the key were absent.
         ASSERT_TRUE(b.attachTypes.has_value());
         EXPECT_TRUE(b.attachTypes->empty());
       }},
      {R"("bubble_state": 1028, "state_weight": [2])", [](const BossData& b) {
         ASSERT_TRUE(b.stateInfos.has_value());
         // One weight for two state bits goes to the lower bit, 4, and is scaled to 2 / 2 = 1; bit
         // 1024 gets no entry and so cannot be drawn.
         EXPECT_EQ(*b.stateInfos, (std::vector<std::pair<int, float>>{{4, 1.0f}}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    c.check(BossOf(Boss(c.extra)));
  }
}

// Every file the game cannot play is refused with one line naming the file and the key.
TEST_F(LevelFileReaderTest, BrokenFilesAreRefusedWithOneLine) {
  struct Case {
    // Chooses the reader: true for ReadJsonBossData, false for ReadLevelConf.
    bool boss;
    std::string text;
    // Includes the quotes of the log line, so "si[0]" cannot match a message about "si[0].x".
    // Empty where the text is no usable JSON object and there is no key to name.
    std::string key;
  };
  // Several cases sit right beside a valid value. Column 10 is refused in row 1, which has 10
  // columns, and column 11 in row 0, which has 11. More weights than types are refused although
  // fewer are accepted, and a repeated type is refused even when it lies past the last weight. An
  // attach state needs an attach type beside it.
  const std::vector<Case> cases{
      {false, R"({"si": [)", ""},
      {false, R"([1, 2])", ""},
      {false, R"({"i": 1})", R"("si")"},
      {false, R"({"si": {}})", R"("si")"},
      {false, R"({"sc": "25", "si": []})", R"("sc")"},
      {false, R"({"sc": 2.5, "si": []})", R"("sc")"},
      {false, R"({"sc": -1, "si": []})", R"("sc")"},
      {false, R"({"i": 3000000000, "si": []})", R"("i")"},
      {false, R"({"m": 4, "si": []})", R"("m")"},
      {false, R"({"d": 3, "si": []})", R"("d")"},
      {false, R"({"cm": 32, "si": []})", R"("cm")"},
      {false, R"({"gs": [1, "2"], "si": []})", R"("gs[1]")"},
      {false, R"({"si": [{"x": 0, "y": 0, "t": 2}, 5]})", R"("si[1]")"},
      {false, R"({"si": [{"x": 0, "y": 0, "t": 8}]})", R"("si[0].t")"},
      {false, R"({"si": [{"x": 0, "y": 0}]})", R"("si[0].t")"},
      {false, R"({"si": [{"x": 0, "y": 0, "t": 2, "c": 7}]})", R"("si[0].c")"},
      {false, R"({"si": [{"x": 0, "y": 0, "t": 2, "c": 64}]})", R"("si[0].c")"},
      {false, R"({"si": [{"x": 10, "y": 1, "t": 2}]})", R"("si[0]")"},
      {false, R"({"si": [{"x": 11, "y": 0, "t": 2}]})", R"("si[0]")"},
      {false, R"({"si": [{"x": 0, "y": -1, "t": 2}]})", R"("si[0]")"},
      {false, R"({"si": [{"x": 0, "y": 0, "t": 2, "s": 1}]})", R"("si[0].s")"},
      {false, R"({"si": [{"x": 0, "y": 0, "t": 2, "s": 65536}]})", R"("si[0].s")"},
      {false, R"({"si": [{"x": "0", "y": 0, "t": 2}]})", R"("si[0].x")"},
      {true, R"({"tracks": [[[0, 0], [1, 0]]], "bubble_color": [1], "bubble_type": [2], "type_weight": [1]})",
       R"("position")"},
      {true, Boss(R"("position": [2])"), R"("position")"},
      {true, Boss(R"("position": [2, 11])"), R"("position")"},
      {true, Boss(R"("tracks": [[[0, 0]]])"), R"("tracks[0]")"},
      {true, Boss(R"("tracks": [[[0, 0], [1]]])"), R"("tracks[0][1]")"},
      {true, Boss(R"("tracks": [[[0, 0], [1, 0, 2]]])"), R"("tracks[0][1]")"},
      {true, Boss(R"("tracks": [[[0, 0], [1, 10]]])"), R"("tracks[0][1]")"},
      {true, Boss(R"("tracks": 3)"), R"("tracks")"},
      {true, Boss(R"("bubble_color": [0])"), R"("bubble_color[0]")"},
      {true, Boss(R"("bubble_color": [6])"), R"("bubble_color[0]")"},
      {true, Boss(R"("bubble_color": [])"), R"("bubble_color")"},
      {true, Boss(R"("bubble_type": [2, 9])"), R"("bubble_type[1]")"},
      {true, Boss(R"("bubble_type": [2, 47, 2], "type_weight": [1])"), R"("bubble_type[2]")"},
      {true, Boss(R"("type_weight": [1, 1])"), R"("type_weight")"},
      {true, Boss(R"("type_weight": [0])"), R"("type_weight")"},
      {true, Boss(R"("type_weight": [])"), R"("type_weight")"},
      {true, Boss(R"("type_weight": [-1])"), R"("type_weight[0]")"},
      {true, Boss(R"("type_weight": ["1"])"), R"("type_weight[0]")"},
      {true, Boss(R"("bubble_state": 1028, "state_weight": [0, 0])"), R"("state_weight")"},
      {true, Boss(R"("bubble_state": 4, "state_weight": [1, 1])"), R"("state_weight")"},
      {true, Boss(R"("bubble_state": 2)"), R"("bubble_state")"},
      {true, Boss(R"("attach_state": 1024)"), R"("attach_state")"},
      {true, Boss(R"("attach_type": [1], "attach_state": 3)"), R"("attach_state")"},
      {true, Boss(R"("attach_type": [8])"), R"("attach_type[0]")"},
      {true, Boss(R"("index": 0)"), R"("index")"},
      {true, Boss(R"("hurt_type": 2)"), R"("hurt_type")"},
      {true, Boss(R"("hit_point": true)"), R"("hit_point")"},
  };
  // These errors are expected, so they are kept off the console; the capture still receives them.
  engine::Log::SetStderrEnabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = c.boss ? "Data/Boss/level7" : "Data/level7";
    engine::Log::Capture log;
    const bool read = c.boss ? LevelFileReader::ReadJsonBossData(c.text, file).has_value()
                             : LevelFileReader::ReadLevelConf(c.text, file).has_value();
    EXPECT_FALSE(read);
    // Exactly one: a reader that went on after its first error would log more. The check also
    // guards back(), which needs a line to return.
    ASSERT_EQ(log.Count(engine::Log::Level::Error), 1);
    const std::string& line = log.lines().back().text;
    EXPECT_EQ(line.rfind(file + ": ", 0), 0u) << line;
    if (!c.key.empty()) {
      EXPECT_NE(line.find("key " + c.key + ":"), std::string::npos) << line;
    }
  }
}

// Boards play cannot survive: each refused with its own line, the load failing and the game in
// progress left as it was; the bounds themselves still load.
TEST_F(LevelFileReaderTest, UnplayableBoardsAreRefusedAtTheLoad) {
  using Test_Version::_ApplicationModel;
  // A valid cell apart from its position, so a case fails for its place or count and not for its
  // contents. Column comes first here, while the error lines give the row first.
  const auto cell = [](int col, int row) {
    return nlohmann::json{{"x", col}, {"y", row}, {"t", 2}, {"c", 1}, {"s", 0}};
  };
  // Steps default to 5 so that board cases pass the step check; nullopt leaves "sc" out of the
  // file, which has a different error line from a value of 0.
  const auto level = [](nlohmann::json si, std::optional<int> steps = 5) {
    nlohmann::json file = {{"i", 0}, {"m", 0}, {"cm", 1}, {"si", std::move(si)}};
    if (steps) file["sc"] = *steps;
    return file.dump();
  };
  // Every cell of the rows from..to-1, each once.
  const auto rows = [&cell](int from, int to) {
    // Starts as an explicit array, because a default json value is null and an empty range would
    // then not be a list.
    nlohmann::json si = nlohmann::json::array();
    for (int row = from; row < to; ++row) {
      // Even rows hold 11 cells and odd rows 10, so rows 0 and 1 together give 21.
      for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) si.push_back(cell(col, row));
    }
    return si;
  };
  constexpr int kRows = LevelFileReader::kMaxLevelRows;
  constexpr int kCells = LevelFileReader::kMaxLevelCells;
  nlohmann::json tooMany = rows(0, kRows);
  // The extra cell is also a repeat of (0, 0), yet the expected error is about the count: the
  // total is checked before cells are compared with each other.
  tooMany.push_back(cell(0, 0));

  struct Case {
    const char* name;
    std::string text;
    std::string error;  // the whole line; empty: the file loads
  };
  const std::string prefix = "Data/level1: key ";
  // A repeated cell is reported at its second place and points back to the first: in the first
  // case si[2] repeats si[0]. The last case sits exactly on the limits, with one step and each
  // cell of the allowed rows used once, and must load.
  const std::vector<Case> cases{
      {"a cell given twice", level({cell(0, 0), cell(1, 0), cell(0, 0)}),
       prefix + R"("si[2]": cell (row 0, column 0) is given twice (also si[0]); level not loaded)"},
      {"a row past the last", level({cell(0, 0), cell(3, kRows)}),
       prefix + "\"si[1]\": cell (row " + std::to_string(kRows) + ", column 3) is past row " +
           std::to_string(kRows - 1) + ", the last a level may use; level not loaded"},
      {"the deepest row the game can store", level({cell(0, 0), cell(0, 32767)}),
       prefix + "\"si[1]\": cell (row 32767, column 0) is past row " + std::to_string(kRows - 1) +
           ", the last a level may use; level not loaded"},
      {"more cells than the rows hold", level(tooMany),
       prefix + "\"si\": " + std::to_string(kCells + 1) + " cells, more than the " + std::to_string(kCells) +
           " of a board of " + std::to_string(kRows) + " rows; level not loaded"},
      {"no steps", level({cell(0, 0)}, 0),
       prefix + R"("sc": a level needs at least one step, not 0; level not loaded)"},
      {"negative steps", level({cell(0, 0)}, -3),
       prefix + R"("sc": a level needs at least one step, not -3; level not loaded)"},
      {"steps not given", level({cell(0, 0)}, std::nullopt),
       prefix + R"("sc": missing; a level needs at least one step; level not loaded)"},
      {"one step, the last row, every cell once", level(rows(0, kRows), 1), ""},
  };
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("level_reader_bounds_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Data");
  // Keeps saved values in memory, so the test does not touch a store on disk.
  engine::PlayerPrefs::OpenInMemory();
  engine::Resources::SetBaseDirectory(dir);
  engine::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A level in progress that a refused load must leave alone.
    std::ofstream(dir / "Data" / "level2.json") << level({cell(4, 0)}, 7);
    ASSERT_TRUE(_ApplicationModel::LoadLevelJson(1));
    std::ofstream(dir / "Data" / "level1.json") << c.text;
    // Created after the first load, so that it holds just the lines of the load under test.
    engine::Log::Capture log;
    const bool loaded = _ApplicationModel::LoadLevelJson(0);
    if (c.error.empty()) {
      EXPECT_TRUE(loaded);
      EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
      EXPECT_EQ(_ApplicationModel::CurrLevelConf().stageInfo.size(), static_cast<std::size_t>(kCells));
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    // The whole line is compared, wording included. EXPECT lets the test go on after a wrong
    // count, so an empty log has to be handled here before back() is called.
    EXPECT_EQ(log.lines().empty() ? "" : log.lines().back().text, c.error);
    EXPECT_EQ(_ApplicationModel::SurplusStep(), 7);
    EXPECT_EQ(_ApplicationModel::CurrLevelConf().stageInfo.size(), 1u);
  }
  std::error_code ec;
  // With an error code this overload reports a failed removal there instead of throwing, so
  // leftover files cannot fail the test.
  std::filesystem::remove_all(dir, ec);
}

} // namespace
