/*
 * Checks the command line in two ways: by calling the parser directly, and by running the built
 * game as a child process and reading its exit code, error output, dumps and saved store.
 * ParseCommandLine returns either Options or a ParseError, so the parser tests look at which one
 * they hold. Process tests that need files work in a temporary directory named after the process
 * id, which keeps test processes running side by side apart, and hand it to the game as
 * --data-dir. Across these runs, 0 is a normal end, 1 a failed screenshot, 2 a refused option or
 * script and 3 a failed dump.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "framework/services/ab_test_utils.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/game_process.hpp"

namespace app {
namespace {

TEST(CommandLineTest, AcceptsEveryOption) {
  // --assets is given twice because it adds to a list, in the order typed, where the other options
  // hold one value.
  auto parsed = ParseCommandLine({"--headless", "--seconds", "1.5", "--frames", "90", "--seed", "42", "--data-dir",
                                  "/tmp/x", "--assets", "a", "--assets", "b", "--clock", "1700000000", "--level",
                                  "200"});
  // Must come before std::get, which throws when the variant holds the other type.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
  EXPECT_EQ(*o.frames, 90);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(*o.dataDir, "/tmp/x");
  EXPECT_EQ(o.assets, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*o.clockUnixSeconds, 1700000000);
  EXPECT_EQ(*o.level, 200);
  // Whether a level file exists is for the loader to say, not the command line.
  EXPECT_EQ(*std::get<Options>(ParseCommandLine({"--level", "999"})).level, 999);
  // Without the option the level stays empty, so the caller can tell "not given" from any number.
  EXPECT_FALSE(std::get<Options>(ParseCommandLine({})).level.has_value());
}

TEST(CommandLineTest, RefusesUnknownOptionsAndBadValues) {
  // Covers options with no value, values of the wrong kind, values out of range, and a word
  // without dashes. "3x" shows that a number followed by other text is refused whole, not read as
  // 3, and 99999999999 is more than 32 bits can hold.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},         {"--seconds"},          {"--seconds", "abc"}, {"--seconds", "-1"},
      {"--seconds", "nan"}, {"--frames", "1.5"},    {"--frames", "-3"},   {"--seed", "-1"},
      {"--seed", "99999999999"}, {"--clock", "x"}, {"--data-dir"},       {"--assets", ""},
      {"headless"},
      {"--level"},         {"--level", "0"},       {"--level", "-3"},    {"--level", "x"},
      {"--level", "1.5"},  {"--level", "3x"},      {"--level", "99999999999"},
      // Past 9999-12-31T23:59:59Z, up to the largest number the parser takes, and before 1970.
      {"--clock", "253402300800"}, {"--clock", "9223372036854775"}, {"--clock", "9223372036854775807"},
      {"--clock", "-1"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<ParseError>(ParseCommandLine(args))) << args.front() << " " << args.back();
  }
}

TEST(CommandLineTest, ClockTakesEveryUnixSecondFrom1970ToTheEndOf9999) {
  // Both ends are inclusive: 0 and 253402300799 are taken, and the check after the loop shows that
  // one second more is refused.
  for (const std::int64_t seconds : {std::int64_t{0}, std::int64_t{253402300799}}) {
    auto parsed = ParseCommandLine({"--clock", std::to_string(seconds)});
    // The message on the right is built only when the assertion fails. On success the variant
    // holds Options, and std::get<ParseError> would throw.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<ParseError>(parsed).message;
    EXPECT_EQ(std::get<Options>(parsed).clockUnixSeconds, seconds);
  }
  EXPECT_EQ(std::get<ParseError>(ParseCommandLine({"--clock", "253402300800"})).message,
            "--clock takes Unix seconds from 0 to 253402300799 (9999-12-31T23:59:59Z), not '253402300800'");
}

// --seconds, --frames or --script is each enough to turn pacing off, while options such as --dump
// or --clock leave it on. It is the presence of the option that counts, not its value: "--seconds
// 0" is unpaced too.
TEST(CommandLineTest, OnlyAHeadlessRunThatNothingEndsIsPacedToRealTime) {
  const struct {
    std::vector<std::string> args;
    bool paced;
  } cases[] = {
      {{"--headless"}, true},
      {{"--headless", "--dump", "d.json", "--screenshot", "s.png", "--clock", "0", "--level", "3"}, true},
      {{"--headless", "--seconds", "5"}, false},
      {{"--headless", "--seconds", "0"}, false},
      {{"--headless", "--frames", "100"}, false},
      {{"--headless", "--script", "run.jsonl"}, false},
      {{"--headless", "--script", "run.jsonl", "--seconds", "60"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeadlessRunIsPaced(std::get<Options>(ParseCommandLine(c.args))), c.paced)
        << ::testing::PrintToString(c.args);
  }
}

// The variables stay changed in this process after the test, with HOME left at /home/p. The runs
// below that get past the command line therefore name their own --data-dir.
TEST(CommandLineTest, DataDirFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(DefaultDataDir(), "/xdg/bubble-shooter");
  // HOME is consulted only when XDG_DATA_HOME is absent, so that has to go first.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(DefaultDataDir(), "/home/p/.local/share/bubble-shooter");
}

using game_process::RunResult;

// Fixes the program under test, so that the tests below pass only its arguments.
RunResult RunGame(std::vector<std::string> args) { return game_process::RunGame(BUBBLE_SHOOTER_EXE, std::move(args)); }

TEST(GameProcessTest, HeadlessRunForOneSecondExitsCleanly) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-cli-" + std::to_string(getpid()));
  RunResult r = RunGame({"--headless", "--seconds", "1", "--data-dir", dir.string(), "--seed", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The test only names the directory; creating it is the game's work.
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
  // Unlike the run above, this one needs the directory beforehand, for the store and the script
  // written into it.
  std::filesystem::create_directories(dir);
  {
    // The braces close the stream, so the file is complete on disk before the game reads it. The
    // script below is written the same way.
    std::ofstream prefs(dir / "prefs.json");
    prefs << R"({"coins": 120, "name": "tester"})";
  }
  const auto early = dir / "early.json";
  const auto late = dir / "late.json";
  {
    std::ofstream script(dir / "run.jsonl");
    script << "{\"t\": 0.5, \"dump\": \"" << early.string() << "\"}\n";
    // No --seconds or --frames is passed, so this line is what ends the run. The --dump file then
    // shows the state at about 3 s.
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
  // Half a second at 60 frames a second: 0.5 * 60 = 30.
  EXPECT_EQ(first["frame"], 30);
  EXPECT_EQ(last["scene"], "main");
  // Three seconds make about 180 frames; the lower bound leaves some room around the moment of
  // quitting.
  EXPECT_GT(last["frame"].get<int>(), 170);
  // Values that were in the store before the start must come through the run unchanged.
  EXPECT_EQ(last["prefs"]["coins"], 120);
  EXPECT_EQ(last["prefs"]["name"], "tester");
  ASSERT_TRUE(last["log"].is_array());
  // Both scenes, with every manager, pool and template of the board, build without a complaint.
  for (const auto& line : last["log"]) {
    // rfind with position 0 looks only at the start of the line, so npos means that the line does
    // not begin with this tag.
    EXPECT_EQ(line.get<std::string>().rfind("[error]", 0), std::string::npos) << line;
    EXPECT_EQ(line.get<std::string>().rfind("[warning]", 0), std::string::npos) << line;
  }
  EXPECT_TRUE(last["model"].is_object());
  std::filesystem::remove_all(dir);
}

TEST(GameProcessTest, SavedProgressSurvivesRunsOfTheGame) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-progress-" + std::to_string(getpid()));
  // A directory left by an earlier process with the same id would bring its own store into the
  // test.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto store = dir / "prefs.json";
  {
    // Progress as the model saves it, written by this process.
    engine::ResetProcessState();
    // The static state is cleared first, so nothing set by earlier tests in this process gets into
    // the store.
    engine::PlayerPrefs::Open(store);
    using Test_Version::_ApplicationModel;
    _ApplicationModel::SetLevelID(41);
    _ApplicationModel::SetCoinsCnt(2600);
    _ApplicationModel::SetPropCnt(Test_Version::PropType::Rocket, 3);
    _ApplicationModel::SetMusicTrigger(true);
    _ApplicationModel::SetIsFirstOpen(false);
    // Drawn by an earlier run, as every run draws it on a store without one.
    engine::PlayerPrefs::SetInt(ABTestUtils::variantName, 1);
    // Ends this process's use of the store before the game opens it. The file is read back just
    // below, so the values must be on disk by then.
    engine::ResetProcessState();
  }
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    // The ordered type keeps the keys as they stand in the file, so comparing two whole objects
    // compares their key order as well.
    return nlohmann::ordered_json::parse(in);
  };
  const nlohmann::ordered_json saved = read(store);
  // The second run starts from what the first one saved, so a value lost or altered in saving
  // shows up there.
  for (int run = 0; run < 2; ++run) {
    const auto dump = dir / ("dump" + std::to_string(run) + ".json");
    RunResult r = RunGame({"--headless", "--seconds", "3", "--data-dir", dir.string(), "--dump", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Every saved value kept; the home window's daily check adds its own keys beside them.
    const nlohmann::ordered_json prefs = read(dump)["prefs"];
    // Compared with the store as it was before both runs, key by key, because added keys are
    // allowed.
    for (const auto& [key, value] : saved.items()) EXPECT_EQ(prefs[key], value) << "run " << run << ": " << key;
    // The dump shows the preferences in memory, the store those on disk; at the end of a run they
    // must agree.
    EXPECT_EQ(read(store), prefs) << "run " << run;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
  std::filesystem::remove_all(dir);
}

// Scene "main" draws the variant on a store without one and saves it; later starts keep it,
// whatever their random stream.
TEST(GameProcessTest, TheFirstStartDrawsTheVariantAndLaterStartsKeepIt) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-variant-" + std::to_string(getpid()));
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  };
  // Collects the variant of each first start, to show at the end that both values occur.
  std::set<int> drawn;
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // Each seed needs an empty store, otherwise the variant kept from the previous seed would be
    // read and nothing drawn.
    std::filesystem::remove_all(dir);
    RunResult r = RunGame({"--headless", "--seconds", "3", "--seed", std::to_string(seed), "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json first = read(dir / "prefs.json");
    ASSERT_TRUE(first.contains(ABTestUtils::variantName)) << first.dump();
    const int variant = first[ABTestUtils::variantName].get<int>();
    EXPECT_TRUE(variant == 0 || variant == 1) << variant;
    drawn.insert(variant);

    for (int later = 0; later < 3; ++later) {
      // Seed 3, for example, is followed by seeds 300, 301 and 302. These differ from all the
      // first-start seeds, so a variant drawn anew could come out differently.
      r = RunGame({"--headless", "--seconds", "3", "--seed", std::to_string(100 * seed + later), "--data-dir",
                   dir.string()});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(read(dir / "prefs.json")[ABTestUtils::variantName], variant);
    }
  }
  std::filesystem::remove_all(dir);
  // The eight seeds are fixed, so they have to include at least one that draws each value.
  EXPECT_EQ(drawn, (std::set<int>{0, 1})) << "both groups are drawn";
}

TEST(GameProcessTest, LevelOptionSavesTheZeroBasedLevelBeforeTheGameStarts) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-level-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const auto dump = dir / "dump.json";
  RunResult r =
      RunGame({"--headless", "--seconds", "1", "--data-dir", dir.string(), "--level", "7", "--dump", dump.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in);
  // The option counts levels from 1 and the store from 0: 7 is saved as 6.
  EXPECT_EQ(state["levelId"], 6);
  EXPECT_EQ(state["prefs"]["level_idx"], 6);

  // Refused while the command line is read, so this run needs no data directory.
  r = RunGame({"--headless", "--level", "0"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--level takes a level number >= 1, not '0'"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}

TEST(GameProcessTest, BadScriptLineIsAUsageError) {
  auto dir = std::filesystem::temp_directory_path() / ("bubble-badscript-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream script(dir / "bad.jsonl");
    // Valid JSON with a valid time, so only the action name can be at fault. The 1 in the expected
    // message is the line number within the script.
    script << "{\"t\": 0, \"jump\": true}\n";
  }
  RunResult r = RunGame({"--headless", "--data-dir", dir.string(), "--script", (dir / "bad.jsonl").string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.jsonl:1: unknown action"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}

TEST(GameProcessTest, WhatARunCannotDoIsAnErrorLineAndAFailingExitCode) {
  const auto dir = std::filesystem::temp_directory_path() / ("bubble-failures-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // A directory standing where a script file is expected. The call creates the parent directory as
  // well.
  std::filesystem::create_directories(dir / "a folder");
  const std::string script = (dir / "run.jsonl").string();
  // Its parent folder is not created, so both reading this path and writing to it fail with "No
  // such file or directory".
  const std::string missing = (dir / "no folder" / "x").string();
  const struct {
    std::vector<std::string> args;
    std::string lines;  // the script's, when it has one
    int exitCode;
    std::string err;
  } cases[] = {
      {{"--script", (dir / "a folder").string()}, "", 2,
       "cannot read the script " + (dir / "a folder").string() + ": Is a directory"},
      {{"--script", missing}, "", 2, "cannot read the script " + missing + ": No such file or directory"},
      {{"--script", script}, "{\"t\": 0, \"clock\": 1e16}\n", 2,
       script + ":1: \"clock\" would carry the wall clock past 9999-12-31T23:59:59Z"},
      // --clock is where the bound counts from.
      {{"--clock", "253402300000", "--script", script}, "{\"t\": 0, \"clock\": 799}\n{\"t\": 1, \"clock\": 1}\n", 2,
       script + ":2: \"clock\" would carry the wall clock past 9999-12-31T23:59:59Z (it starts at Unix second "
                "253402300000)"},
      {{"--clock", "9223372036854775"}, "", 2, "--clock takes Unix seconds from 0 to 253402300799"},
      {{"--script", script}, "{\"t\": 0, \"dump\": \"/dev/full\"}\n{\"t\": 0.5, \"quit\": true}\n", 3,
       "cannot write the dump /dev/full"},
      {{"--script", script}, "{\"t\": 0, \"dump\": \"" + missing + "\"}\n", 3, "cannot write the dump " + missing},
      {{"--frames", "2", "--screenshot", "/dev/full"}, "", 1,
       "cannot write the screenshot /dev/full: No space left on device"},
      {{"--frames", "2", "--screenshot", missing}, "", 1,
       "cannot write the screenshot " + missing + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of the statement, before the game starts, and opening
    // it replaces the script of the previous case.
    if (!c.lines.empty()) std::ofstream(script) << c.lines;
    std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << ::testing::PrintToString(c.args) << "\n" << r.err;
    // Only a part of the error output is compared, because other lines may stand around it.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << ::testing::PrintToString(c.args) << "\n" << r.err;
  }
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace app
