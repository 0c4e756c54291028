// Pausing and leaving a level in the real game, headless: the pause and its settings, the
// quit with and without a win streak, a second start on the same data; and the end of the
// run announced to the components however the run ends.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

// Drives the built game as a child process and judges it by the JSON dumps and the analytics log
// it leaves behind. A test lays down preferences and, where it needs one, a level, hands Run a
// list of timed script lines, and reads the dumps by name once the process has ended. Run calls
// within one test share a data folder, so a second call without new preferences starts from what
// the first one saved. The signal test spawns the process itself, because it needs the process id
// while the game is still running.
constexpr const char* kPause = "windows/game window/top bar/pause button";
constexpr const char* kPauseSound = "popups/game pause pop/panel/sound button";
constexpr const char* kPauseClose = "popups/game pause pop/panel/close button";
constexpr const char* kPauseQuit = "popups/game pause pop/panel/quit button";
constexpr const char* kQuitQuit = "popups/game quit pop/panel/quit button";
constexpr const char* kStreakClose = "popups/stop win streak pop/panel/close button";
constexpr const char* kStreakQuit = "popups/stop win streak pop/panel/quit button";

// Level 26: the win streak runs, no guide comes before it.
constexpr int kLevel = 25;

// The nested braces become a JSON object, not an array, because each inner pair starts with a
// string; this is nlohmann's rule for initializer lists.
Json Click(double t, const char* path) { return {{"t", t}, {"click", path}}; }
Json Dump(double t, const std::string& file) { return {{"t", t}, {"dump", file}}; }

class PauseQuitRoadTest : public RoadTest {
 protected:
  // The level index counts from 0, so WriteLevel puts index 25 into level26.json. Five steps leave
  // the level undecided after the single shot ToPause fires.
  void Prepare(int winStreak) const {
    WritePrefs({{"level_idx", kLevel}, {"_winStreaklockFlag", 1}, {"win_streak", winStreak},
                {"_displayPrepPropGuideFlag", 1}, {"_displayWinStreakGuideFlag", 1}});
    WriteLevel(kLevel, NoWin(5));
  }

  // Home's Play to a level in play: the shot waits for Playing; the pause comes after it lands.
  static std::vector<Json> ToPause(double pauseAt) {
    // The shot goes into the gap of the NoWin row, where it makes no group of three, so the level
    // is still running when the pause click comes.
    return {Click(0, kHomePlay), Click(0, kBeginPlay), Click(0, kBannerPlay),
            {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}}, Click(pauseAt, kPause)};
  }

  // Counts over the event list of one dump, so the result covers the run up to that dump and not
  // just the time since the previous one.
  static std::size_t Count(const Json& dump, const std::string& name) { return Events(dump, name).size(); }
};

TEST_F(PauseQuitRoadTest, PauseCloseResumesAndQuitWithoutAStreakGoesHomeForAnotherStart) {
  Prepare(0);
  std::vector<Json> lines = ToPause(5);
  // Two pauses in one run: the first switches the sound off and is closed, the second leads
  // through the quit popup to home. Lines that share a time rely on their order here: the dump at
  // 6 must come before the close click at 6, or paused.json would not show the pause popup.
  for (const Json& line : std::vector<Json>{Dump(6, Path("paused.json")), Click(6, kPauseSound),
                                            Click(6, kPauseClose), Dump(7, Path("resumed.json")),
                                            Click(7, kPause), Click(8, kPauseQuit), Dump(9, Path("asked.json")),
                                            Click(9, kQuitQuit), Dump(10, Path("home.json"))}) {
    lines.push_back(line);
  }
  auto r = Run(lines, {"--dump", Path("end.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json paused = Read("paused.json");
  EXPECT_EQ(paused["popups"], Json::array({"game pause pop"}));
  EXPECT_EQ(paused["gameState"], 1);
  const Json resumed = Read("resumed.json");
  EXPECT_EQ(resumed["popups"], Json::array());
  EXPECT_EQ(resumed["gameState"], 0);
  // Prepare does not set this key, so the 0 comes from the sound button clicked in the first
  // pause.
  EXPECT_EQ(resumed["prefs"]["sound_trigger"], 0);

  const Json asked = Read("asked.json");
  EXPECT_EQ(asked["popups"], Json::array({"game quit pop"}));
  EXPECT_EQ(asked["gameState"], 1);
  const Json home = Read("home.json");
  EXPECT_EQ(home["window"], "main window");
  EXPECT_EQ(home["gameState"], -1);
  EXPECT_EQ(home["popups"], Json::array());
  EXPECT_EQ(home["prefs"]["win_streak"], 0);
  EXPECT_EQ(Count(home, "end"), 1u);
  // An assertion that stops the test, since the next line indexes the second entry.
  ASSERT_EQ(Events(home, "interstitial").size(), 2u);
  EXPECT_EQ(Events(home, "interstitial")[1]["placement"], "game_quit");
  const std::vector<Json> finishes = Analytics("game_finish");
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0]["result"], "fail");
  EXPECT_EQ(finishes[0]["reason"], "quit");
  // The life spent at the start is not given back.
  EXPECT_EQ(home["lives"]["count"], 4);

  // A second start on the same data: home, the level and the settings kept.
  r = Run({Dump(1, Path("again.json"))});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json again = Read("again.json");
  EXPECT_EQ(again["window"], "main window");
  EXPECT_EQ(again["levelId"], kLevel);
  // WritePrefs stores 5 lives and the one attempt took 1, so both the home dump and this second
  // start show 4.
  EXPECT_EQ(again["lives"]["count"], 4);
  EXPECT_EQ(again["prefs"]["sound_trigger"], 0);
}

TEST_F(PauseQuitRoadTest, QuitWithAStreakAsksFirstAndOnlyItsQuitLosesTheStreak) {
  Prepare(3);
  std::vector<Json> lines = ToPause(5);
  // The first round (6 to 8) backs out at the streak popup, the second (9 to 12) goes through with
  // it. With a streak, the quit popup's own button only leads to the streak popup; home is reached
  // by that popup's quit button.
  for (const Json& line : std::vector<Json>{Click(6, kPauseQuit), Click(7, kQuitQuit), Dump(8, Path("asked.json")),
                                            Click(8, kStreakClose), Dump(9, Path("back.json")), Click(9, kPause),
                                            Click(10, kPauseQuit), Click(11, kQuitQuit), Click(12, kStreakQuit),
                                            Dump(13, Path("home.json"))}) {
    lines.push_back(line);
  }
  const auto r = Run(lines);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json asked = Read("asked.json");
  EXPECT_EQ(asked["popups"], Json::array({"stop win streak pop"}));
  // The quit popup stays in the cache beneath the streak popup although only the latter is listed
  // as showing. Closing the streak popup must clear both, which back.json checks by its empty
  // popup list.
  EXPECT_EQ(asked["popupCache"], Json::array({"game quit pop", "stop win streak pop"}));
  const Json back = Read("back.json");
  EXPECT_EQ(back["window"], "game window");
  EXPECT_EQ(back["gameState"], 0);
  EXPECT_EQ(back["popups"], Json::array());
  EXPECT_EQ(back["prefs"]["win_streak"], 3);
  // Backing out must not end the attempt; the single end event in home.json then belongs to the
  // second round.
  EXPECT_EQ(Count(back, "end"), 0u);

  const Json home = Read("home.json");
  EXPECT_EQ(home["window"], "main window");
  EXPECT_EQ(home["gameState"], -1);
  EXPECT_EQ(home["prefs"]["win_streak"], 0);
  EXPECT_EQ(Count(home, "end"), 1u);
}

// Every way a headless run ends tells the components once, before the end-of-run dump.
TEST_F(PauseQuitRoadTest, TheEndOfTheRunIsAnnouncedHoweverItEnds) {
  struct Case {
    const char* name;
    std::vector<Json> script;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"--frames", {}, {"--frames", "30"}},
      {"--seconds", {}, {"--seconds", "1"}},
      {"a script's quit", {{{"t", 0.5}, {"quit", true}}}, {"--seconds", "100"}},
      {"a script's last line", {Dump(0.5, Path("mid.json"))}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePrefs({});
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--dump", Path("end.json")});
    // A case without a script gets a lone dump at time 0, so its run has to be ended by the frame
    // or second limit in its arguments.
    const auto r = Run(c.script.empty() ? std::vector<Json>{Dump(0, Path("mid.json"))} : c.script, args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json end = Read("end.json");
    // Has to stop the test on failure: back() on an empty event array is undefined.
    ASSERT_EQ(Count(end, "application quit"), 1u);
    EXPECT_EQ(end["events"].back()["name"], "application quit");
    // The case that quits by script writes no mid.json, so there is nothing to check for it.
    if (std::filesystem::exists(dir / "mid.json")) {
      EXPECT_EQ(Count(Read("mid.json"), "application quit"), 0u);
    }
    // Removed after each case; otherwise the quit case would find the dump left by the one before
    // it.
    std::filesystem::remove(dir / "mid.json");
  }
}

// Won coins still in the air when the run ends are in the store the next start reads.
TEST_F(PauseQuitRoadTest, AQuitMidFlightKeepsTheWonCoins) {
  constexpr const char* kContinue = "popups/game complete reward pop/panel/continue button";
  WritePrefs({{"level_idx", 24}, {"_winStreaklockFlag", 1}, {"coins_count", 2000}});
  WriteLevel(24, OneShotWin());
  auto r = Run({Click(0, kHomePlay), Click(0, kBeginPlay), Click(0, kBannerPlay),
                {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}}, Click(7, kContinue), Dump(7.3, Path("flying.json")),
                {{"t", 7.4}, {"quit", true}}},
               {"--dump", Path("end.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json flying = Read("flying.json");
  // Makes sure the quit really falls during the flight; with no coins in the air the later checks
  // would prove nothing about it.
  ASSERT_GT(flying["coinsInFlight"].get<int>(), 0);
  EXPECT_LT(flying["prefs"]["coins_count"].get<int>(), 2300);
  // The level pays 300 coins, so 2000 + 300 = 2300 must already be stored when the end-of-run dump
  // is taken.
  EXPECT_EQ(Read("end.json")["prefs"]["coins_count"], 2300);

  r = Run({Dump(1, Path("next.json"))});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("next.json")["prefs"]["coins_count"], 2300);
}

TEST_F(PauseQuitRoadTest, ASignalEndsTheRunWithTheAnnouncement) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // A folder per signal keeps the wait below honest: a prefs.json left by the first pass would
    // end it before the second process had started up.
    const std::filesystem::path data = dir / ("data" + std::to_string(sig));
    std::filesystem::create_directories(data);
    // Paced to real time and ended by nothing but the signal.
    std::vector<std::string> args = {BUBBLE_SHOOTER_EXE, "--headless", "--data-dir", data.string(),
                                     "--dump",           Path("end.json")};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not be changed or destroyed before
    // the spawn. The closing null marks the end of the list for posix_spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 on success, and takes argv[0] as a path
    // without searching PATH.
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // The first start writes the store once the game runs, well after the handlers are set.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(data / "prefs.json") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(data / "prefs.json"));
    // A file exists as soon as it is created, possibly before its contents are written, so its
    // presence alone does not show that the write is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False if the signal's default action killed the process, so this shows the game handled it
    // and exited by itself. WEXITSTATUS has a meaning only when this holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Json end = Read("end.json");
    EXPECT_EQ(Count(end, "application quit"), 1u);
    // Both passes dump to the same path; without the removal the second could read the first one's
    // result.
    std::filesystem::remove(dir / "end.json");
  }
}

} // namespace
} // namespace road
