#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "game/data/model/application_model.hpp"

extern char** environ;

namespace app {
namespace {

TEST(CommandLineTest, AcceptsEveryOption) {
  auto parsed = ParseCommandLine({"--headless", "--seconds", "1.5", "--frames", "90", "--seed", "42", "--data-dir",
                                  "/tmp/x", "--assets", "a", "--assets", "b", "--clock", "1700000000"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
  EXPECT_EQ(*o.frames, 90);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(*o.dataDir, "/tmp/x");
  EXPECT_EQ(o.assets, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*o.clockUnixSeconds, 1700000000);
}

TEST(CommandLineTest, RefusesUnknownOptionsAndBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},         {"--seconds"},          {"--seconds", "abc"}, {"--seconds", "-1"},
      {"--seconds", "nan"}, {"--frames", "1.5"},    {"--frames", "-3"},   {"--seed", "-1"},
      {"--seed", "99999999999"}, {"--clock", "x"}, {"--data-dir"},       {"--assets", ""},
      {"headless"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<ParseError>(ParseCommandLine(args))) << args.front();
  }
}

TEST(CommandLineTest, DataDirFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(DefaultDataDir(), "/xdg/bubble-shooter");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(DefaultDataDir(), "/home/p/.local/share/bubble-shooter");
}

struct RunResult {
  int exitCode;
  std::string err;
};

RunResult RunGame(std::vector<std::string> args) {
  std::array<int, 2> pipeFds{};
  EXPECT_EQ(pipe(pipeFds.data()), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  std::string exe = BUBBLE_SHOOTER_EXE;
  argv.push_back(exe.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string err;
  std::array<char, 4096> buf{};
  ssize_t n;
  while ((n = read(pipeFds[0], buf.data(), buf.size())) > 0) err.append(buf.data(), static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(GameProcessTest, HeadlessRunForOneSecondExitsCleanly) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-cli-" + std::to_string(getpid()));
  RunResult r = RunGame({"--headless", "--seconds", "1", "--data-dir", dir.string(), "--seed", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::filesystem::remove_all(dir);
}

TEST(GameProcessTest, BadOptionPrintsUsageAndExitsTwo) {
  RunResult r = RunGame({"--bogus"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("unknown option '--bogus'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("usage: bubble-shooter"), std::string::npos) << r.err;
}

TEST(GameProcessTest, ScriptedRunDumpsWhatItSees) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-script-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream prefs(dir / "prefs.json");
    prefs << R"({"coins": 120, "name": "tester"})";
  }
  const auto early = dir / "early.json";
  const auto late = dir / "late.json";
  {
    std::ofstream script(dir / "run.jsonl");
    script << "{\"t\": 0.5, \"dump\": \"" << early.string() << "\"}\n";
    script << "{\"t\": 3, \"quit\": true}\n";
  }
  RunResult r = RunGame({"--headless", "--seed", "3", "--data-dir", dir.string(), "--script", (dir / "run.jsonl").string(),
                         "--dump", late.string(), "--log"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  };
  nlohmann::json first = read(early);
  nlohmann::json last = read(late);
  // The loading page is still filling at half a second; scene "main" has taken over by 3 s.
  EXPECT_EQ(first["scene"], "loading");
  EXPECT_EQ(first["frame"], 30);
  EXPECT_EQ(last["scene"], "main");
  EXPECT_GT(last["frame"].get<int>(), 170);
  EXPECT_EQ(last["prefs"]["coins"], 120);
  EXPECT_EQ(last["prefs"]["name"], "tester");
  ASSERT_TRUE(last["log"].is_array());
  // Both scenes, with every manager, pool and template of the board, build without a complaint.
  for (const auto& line : last["log"]) {
    EXPECT_EQ(line.get<std::string>().rfind("[error]", 0), std::string::npos) << line;
    EXPECT_EQ(line.get<std::string>().rfind("[warning]", 0), std::string::npos) << line;
  }
  EXPECT_TRUE(last["model"].is_object());
  std::filesystem::remove_all(dir);
}

TEST(GameProcessTest, SavedProgressSurvivesRunsOfTheGame) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-progress-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto store = dir / "prefs.json";
  {
    // Progress as the model saves it, written by this process.
    engine::ResetProcessState();
    engine::PlayerPrefs::Open(store);
    using Test_Version::_ApplicationModel;
    _ApplicationModel::SetLevelID(41);
    _ApplicationModel::SetCoinsCnt(2600);
    _ApplicationModel::SetPropCnt(Test_Version::PropType::Rocket, 3);
    _ApplicationModel::SetMusicTrigger(true);
    _ApplicationModel::SetIsFirstOpen(false);
    engine::ResetProcessState();
  }
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::ordered_json::parse(in);
  };
  const nlohmann::ordered_json saved = read(store);
  for (int run = 0; run < 2; ++run) {
    const auto dump = dir / ("dump" + std::to_string(run) + ".json");
    RunResult r = RunGame({"--headless", "--seconds", "3", "--data-dir", dir.string(), "--dump", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(read(dump)["prefs"], saved) << "run " << run;
    EXPECT_EQ(read(store), saved) << "run " << run;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
  std::filesystem::remove_all(dir);
}

TEST(GameProcessTest, BadScriptLineIsAUsageError) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-badscript-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream script(dir / "bad.jsonl");
    script << "{\"t\": 0, \"jump\": true}\n";
  }
  RunResult r = RunGame({"--headless", "--data-dir", dir.string(), "--script", (dir / "bad.jsonl").string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.jsonl:1: unknown action"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace app
