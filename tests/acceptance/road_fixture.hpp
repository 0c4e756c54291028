#pragma once

// The whole game run headless on a data folder of the test's own, as a player who has played
// before meets it: the preference store is written first, level files may be laid over the
// shipped ones, a script drives it and its dumps are read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/game_process.hpp"
#include "tests/support/temp_path.hpp"

namespace road {

using Json = nlohmann::json;

// The buttons every road goes through: home's Play, the begin popup's, the target banner's.
inline constexpr const char* kHomePlay = "windows/main window/content/home page/play button";
inline constexpr const char* kBeginPlay = "popups/game begin pop/panel/play button";
inline constexpr const char* kBannerPlay = "popups/game target pop/panel/play button";

// One cell of a level file's "si" list; the state as files store it (bit-reversed).
inline nlohmann::json LevelCell(int row, int col, int type, int color, int state = 0) {
  return {{"x", col}, {"y", row}, {"t", type}, {"c", color}, {"s", state}};
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempPath("bubble-road-");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "assets" / "Data");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A store as a second start finds it: not the first open, so home comes up; keys given win.
  void WritePrefs(const Json& keys) const {
    Json prefs = {{"_firstOpenFlag", 1}, {"coins_count", 2000}, {"life_count", 5}};
    for (const auto& [key, value] : keys.items()) prefs[key] = value;
    std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
  }

  // Data/level{index + 1}, laid over the shipped level of that number.
  void WriteLevel(int index, const Json& level) const {
    Json file = level;
    file["i"] = index;
    std::ofstream(dir / "assets" / "Data" / ("level" + std::to_string(index + 1) + ".json")) << file.dump();
  }

  // A Classic level the first shot wins: two reds in row 0 and a red shooter.
  static Json OneShotWin(int steps = 10) {
    return {{"m", 0}, {"d", 0}, {"sc", steps}, {"cm", 1}, {"gs", {1, 1}},
            {"si", {{{"x", 0}, {"y", 0}, {"t", 2}, {"c", 1}, {"s", 0}}, {{"x", 1}, {"y", 0}, {"t", 2}, {"c", 1}, {"s", 0}}}}};
  }
  // A Classic level no shot into column 5 of row 0 can win: row 0 of red and yellow but for
  // that gap, none of whose neighbours make three with the shot.
  static Json NoWin(int steps = 1) {
    Json si = Json::array();
    for (int col = 0; col < 11; ++col) {
      if (col != 5) si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", (col < 5) == (col % 2 == 0) ? 1 : 2}, {"s", 0}});
    }
    return {{"m", 0}, {"d", 0}, {"sc", steps}, {"cm", 3}, {"si", si}};
  }

  game_process::RunResult Run(const std::vector<Json>& lines, std::vector<std::string> extra = {}) const {
    {
      std::ofstream script(dir / "run.jsonl");
      for (const Json& line : lines) script << line.dump() << "\n";
    }
    std::vector<std::string> args = {"--headless", "--seed", std::to_string(seed), "--data-dir", (dir / "data").string(), "--assets",
                                     (dir / "assets").string(), "--script", (dir / "run.jsonl").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return game_process::RunGame(BUBBLE_SHOOTER_EXE, args);
  }

  Json Read(const std::string& name) const {
    std::ifstream in(dir / name);
    return Json::parse(in);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // The analytics events the run sent under this name, their parameters in order.
  std::vector<Json> Analytics(const std::string& name) const {
    std::vector<Json> found;
    std::ifstream in(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const Json entry = Json::parse(line, nullptr, false);
      if (entry.is_object() && entry.value("event", "") == name) found.push_back(entry["params"]);
    }
    return found;
  }

  static std::vector<Json> Events(const Json& dump, const std::string& name) {
    std::vector<Json> found;
    for (const Json& event : dump["events"]) {
      if (event["name"] == name) found.push_back(event);
    }
    return found;
  }
  // The popups opened, in order.
  static std::vector<std::string> Opened(const Json& dump) {
    std::vector<std::string> names;
    for (const Json& event : Events(dump, "popup")) names.push_back(event["popup"]);
    return names;
  }

  std::filesystem::path dir;
  // The random stream's seed for every run.
  int seed = 5;
};

} // namespace road
