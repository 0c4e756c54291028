/*
 * Checks how a script of JSON lines is parsed and then played against the game frame by frame.
 * ParseScript and ReadScriptFile yield either a list of actions sorted by time or a single error
 * naming the source. ScriptRunner takes such a list with a set of hooks, and BeforeFrame, called
 * with rising times, runs what is due and holds later lines back while a click or shot is pending.
 * Recorded plays the game's part: its hooks write each call down as text and answer from flags
 * that a test changes between frames. The hooks point into that Recorded, so it has to outlive the
 * runner.
 */
#include "app/script/script.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

using ::testing::ElementsAre;

// 2023-11-14T22:13:20Z.
constexpr std::int64_t kStart = 1700000000;

std::vector<ScriptAction> Parse(const std::string& text) {
  std::istringstream in(text);
  auto parsed = ParseScript(in, "s.jsonl", kStart);
  // GoogleTest evaluates the streamed message only when the check fails, so std::get for the error
  // does not throw on a good parse.
  EXPECT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(parsed))
      << std::get<ScriptError>(parsed).message;
  // After a failed parse the test carries on with an empty list, which is why callers assert the
  // size before they index.
  return std::holds_alternative<std::vector<ScriptAction>>(parsed) ? std::get<std::vector<ScriptAction>>(parsed)
                                                                    : std::vector<ScriptAction>{};
}

TEST(ScriptParseTest, ReadsEveryActionSortedByTime) {
  auto actions = Parse(
      "{\"t\": 2, \"quit\": true}\n"
      "\n"
      "{\"t\": 0.5, \"touch\": \"began\", \"x\": 540, \"y\": 300}\n"
      "{\"t\": 1, \"click\": \"main window/play\"}\n"
      "{\"t\": 1, \"clock\": 3600}\n"
      "{\"t\": 1, \"pause\": true}\n"
      "{\"t\": 1, \"advert\": \"skip\"}\n"
      "{\"t\": 1.5, \"dump\": \"d.json\"}\n");
  ASSERT_EQ(actions.size(), 7u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Touch);
  EXPECT_EQ(actions[0].text, "began");
  EXPECT_DOUBLE_EQ(actions[0].x, 540);
  EXPECT_EQ(actions[0].line, 3);
  // Same time: file order.
  EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Click);
  EXPECT_EQ(actions[2].kind, ScriptAction::Kind::Clock);
  EXPECT_EQ(actions[3].kind, ScriptAction::Kind::Pause);
  EXPECT_EQ(actions[4].text, "skip");
  EXPECT_EQ(actions[5].text, "d.json");
  EXPECT_EQ(actions[6].kind, ScriptAction::Kind::Quit);
}

TEST(ScriptParseTest, BadLinesNameFileAndLine) {
  // In order: text that is no JSON, a value that is no object, a missing or negative time, no
  // action at all, two actions in one line, then wrong, missing or empty arguments and an unknown
  // action.
  const std::vector<std::string> bad = {
      "not json",
      "[1, 2]",
      "{\"quit\": true}",
      "{\"t\": -1, \"quit\": true}",
      "{\"t\": 1}",
      "{\"t\": 1, \"quit\": true, \"dump\": \"x\"}",
      "{\"t\": 1, \"touch\": \"pressed\", \"x\": 1, \"y\": 1}",
      "{\"t\": 1, \"touch\": \"began\", \"x\": 1}",
      "{\"t\": 1, \"touch\": \"began\", \"x\": \"a\", \"y\": 1}",
      "{\"t\": 1, \"click\": \"\"}",
      "{\"t\": 1, \"advert\": \"maybe\"}",
      "{\"t\": 1, \"pause\": 1}",
      "{\"t\": 1, \"jump\": true}",
      "{\"t\": 1, \"screenshot\": \"\"}",
      "{\"t\": 1, \"screenshot\": true}",
  };
  for (const auto& line : bad) {
    std::istringstream in("{\"t\": 0, \"quit\": true}\n" + line + "\n");
    auto parsed = ParseScript(in, "s.jsonl", kStart);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The rest of the message is left open.
    EXPECT_EQ(std::get<ScriptError>(parsed).message.rfind("s.jsonl:2: ", 0), 0u) << line;
  }
}

TEST(ScriptParseTest, ReadsShotsAtACellAndAtAWorldPoint) {
  auto actions = Parse(
      "{\"t\": 1, \"shoot\": {\"row\": 3, \"col\": 0}}\n"
      "{\"t\": 2, \"shoot\": {\"y\": -4.5, \"x\": 1.25}}\n");
  // A shot takes either a row and column or a world x and y, and atCell tells which pair holds the
  // target. Keys may come in either order, and world coordinates may be negative.
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Shoot);
  EXPECT_TRUE(actions[0].atCell);
  EXPECT_EQ(actions[0].row, 3);
  EXPECT_EQ(actions[0].col, 0);
  EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Shoot);
  EXPECT_FALSE(actions[1].atCell);
  EXPECT_DOUBLE_EQ(actions[1].x, 1.25);
  EXPECT_DOUBLE_EQ(actions[1].y, -4.5);
}

TEST(ScriptParseTest, BadShotsNameFileAndLine) {
  // Rows and columns must be written as non-negative integers: 1.0 is refused although its value
  // is whole, and 3000000000 exceeds a 32-bit int, whose maximum is 2147483647. The number 1e999
  // is beyond a double. A cell and a point may not be mixed, not even with an x beside the shoot
  // object.
  const std::vector<std::string> bad = {
      "{\"t\": 1, \"shoot\": true}",
      "{\"t\": 1, \"shoot\": {}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1}}",
      "{\"t\": 1, \"shoot\": {\"row\": -1, \"col\": 0}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1.5, \"col\": 0}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1.0, \"col\": 0}}",
      "{\"t\": 1, \"shoot\": {\"row\": \"1\", \"col\": 0}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1, \"col\": 3000000000}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1, \"col\": 2, \"x\": 0}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1, \"y\": 2}}",
      "{\"t\": 1, \"shoot\": {\"x\": 1, \"y\": null}}",
      "{\"t\": 1, \"shoot\": {\"x\": 1, \"y\": 1e999}}",
      "{\"t\": 1, \"shoot\": {\"x\": 1, \"z\": 2}}",
      "{\"t\": 1, \"shoot\": {\"row\": 1, \"col\": 2}, \"x\": 1}",
  };
  for (const auto& line : bad) {
    std::istringstream in("{\"t\": 0, \"quit\": true}\n" + line + "\n");
    auto parsed = ParseScript(in, "s.jsonl", kStart);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
    EXPECT_EQ(std::get<ScriptError>(parsed).message.rfind("s.jsonl:2: ", 0), 0u) << line;
  }
}

struct Recorded {
  std::vector<std::string> calls;
  // The answer to every click attempt. Refused attempts leave no entry in calls, so an empty log
  // means no click went through, not that none was tried.
  bool buttonReady = false;
  bool shotReady = false;
  // When false, shotPoint gives no point even though shotReady may be true, which lets a test hold
  // a shot back for that reason alone.
  bool pointKnown = true;
  bool releaseFires = true;  // a release fires a shot at once, as a sound aim does
  bool dumpWritable = true;
  // A running total that the runner reads through shotsFired. Tests also raise it by hand, to act
  // out a shot that fires some frames after the release.
  std::uint64_t shots = 0;
  bool booster = false;  // a booster is selected: a release that fires uses it
  std::uint64_t boosters = 0;
  ScriptHooks Hooks() {
    ScriptHooks h;
    h.shotReady = [this] { return shotReady; };
    h.shotsFired = [this] { return shots; };
    h.boosterSelected = [this] { return booster; };
    h.boostersUsed = [this] { return boosters; };
    // Cells map to (col * 100, row * 10), world points to (x * 10, y * 10).
    h.shotPoint = [this](const ScriptAction& a) -> std::optional<ScreenPoint> {
      if (!pointKnown) return std::nullopt;
      // Row 2, column 3 becomes (300, 20), and the world point (1.5, 20) becomes (15, 200). The
      // two scales differ, so swapped axes or the wrong form show up in the log.
      return a.atCell ? ScreenPoint{a.col * 100.0, a.row * 10.0} : ScreenPoint{a.x * 10, a.y * 10};
    };
    h.screenTouch = [this](const std::string& p, ScreenPoint at) {
      // Coordinates are cut to whole numbers to keep the log text easy to compare.
      calls.push_back("screen " + p + " " + std::to_string(static_cast<int>(at.x)) + "," +
                      std::to_string(static_cast<int>(at.y)));
      // The total rises inside the release call itself, so the firing is already visible when the
      // hook returns. A selected booster takes the count in place of a shot; one release never
      // raises both.
      if (p == "ended" && releaseFires) ++(booster ? boosters : shots);
    };
    h.touch = [this](const std::string& p, double x, double y) {
      calls.push_back("touch " + p + " " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
    h.tryClick = [this](const std::string& path) {
      // Logged only when the click is accepted, since the runner may ask again on every frame of
      // its wait.
      if (buttonReady) calls.push_back("click " + path);
      return buttonReady;
    };
    h.moveClock = [this](double s) { calls.push_back("clock " + std::to_string(static_cast<int>(s))); };
    h.pause = [this](bool p) { calls.push_back(p ? "pause" : "resume"); };
    h.advert = [this](const std::string& o) { calls.push_back("advert " + o); };
    h.dump = [this](const std::string& f) {
      // Logged before the answer is given, so a dump that fails is in the log as well.
      calls.push_back("dump " + f);
      return dumpWritable;
    };
    h.screenshot = [this](const std::string& f) {
      calls.push_back("screenshot " + f);
      // This one name fails and every other succeeds, which lets a single script hold both
      // outcomes.
      return f != "unwritable.png";
    };
    h.quit = [this] { calls.push_back("quit"); };
    h.error = [this](const std::string& e) { calls.push_back("error: " + e); };
    return h;
  }
};

TEST(ScriptRunnerTest, ActionsRunWhenTheirTimeComes) {
  Recorded rec;
  ScriptRunner runner(Parse("{\"t\": 0, \"touch\": \"began\", \"x\": 10, \"y\": 20}\n"
                            "{\"t\": 0.1, \"touch\": \"ended\", \"x\": 10, \"y\": 20}\n"
                            "{\"t\": 0.1, \"dump\": \"a.json\"}\n"),
                      rec.Hooks());
  // At time 0 only the first line is due. The call at 0.1 then runs both remaining lines, in file
  // order, and the runner is done without any quit line.
  runner.BeforeFrame(0.0);
  EXPECT_THAT(rec.calls, ElementsAre("touch began 10,20"));
  runner.BeforeFrame(6.0 / 60.0);  // 0.1 in frames of 1/60 s, not exactly 0.1
  EXPECT_THAT(rec.calls, ElementsAre("touch began 10,20", "touch ended 10,20", "dump a.json"));
  EXPECT_TRUE(runner.done());
  EXPECT_EQ(runner.exitCode(), 0);
}

TEST(ScriptRunnerTest, AClickWaitsForItsButtonAndHoldsBackLaterLines) {
  Recorded rec;
  ScriptRunner runner(Parse("{\"t\": 1, \"click\": \"w/b\"}\n{\"t\": 1, \"quit\": true}\n"), rec.Hooks());
  runner.BeforeFrame(1.0);
  // Four seconds into the wait the click is still pending, and the quit, due since time 1, waits
  // behind it. The button appears at 5.5, well before the limit at 11, so both run in that one
  // call.
  runner.BeforeFrame(5.0);
  EXPECT_TRUE(rec.calls.empty());
  rec.buttonReady = true;
  runner.BeforeFrame(5.5);
  EXPECT_THAT(rec.calls, ElementsAre("click w/b", "quit"));
  EXPECT_EQ(runner.exitCode(), 0);
}

TEST(ScriptRunnerTest, AClickThatNeverBecomesPossibleFailsAfterTenSecondsWithExitThree) {
  Recorded rec;
  ScriptRunner runner(Parse("{\"t\": 0, \"click\": \"nowhere\"}\n{\"t\": 0, \"quit\": true}\n"), rec.Hooks());
  runner.BeforeFrame(0.0);
  // Just inside the limit nothing is reported. The limit itself counts as too late: at 10.0 the
  // error appears, and the quit behind it runs in the same call.
  runner.BeforeFrame(9.9);
  EXPECT_TRUE(rec.calls.empty());
  runner.BeforeFrame(10.0);
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_THAT(rec.calls[0], ::testing::HasSubstr("error: script line 1"));
  EXPECT_EQ(rec.calls[1], "quit");
  EXPECT_EQ(runner.exitCode(), ScriptRunner::kClickFailedExitCode);
}

TEST(ScriptRunnerTest, AScreenshotThatCannotBeWrittenSaysSoAndEndsWithExitThree) {
  Recorded rec;
  ScriptRunner runner(Parse("{\"t\": 0, \"screenshot\": \"a.png\"}\n"
                            "{\"t\": 0, \"screenshot\": \"unwritable.png\"}\n"
                            "{\"t\": 0, \"quit\": true}\n"),
                      rec.Hooks());
  runner.BeforeFrame(0.0);
  // A failed write holds nothing back.
  ASSERT_EQ(rec.calls.size(), 4u);
  EXPECT_EQ(rec.calls[0], "screenshot a.png");
  EXPECT_EQ(rec.calls[1], "screenshot unwritable.png");
  EXPECT_THAT(rec.calls[2], ::testing::HasSubstr("error: script line 2"));
  EXPECT_THAT(rec.calls[2], ::testing::HasSubstr("unwritable.png"));
  EXPECT_EQ(rec.calls[3], "quit");
  // Failed screenshots end the run with the same exit code as a click that was never possible.
  EXPECT_EQ(runner.exitCode(), ScriptRunner::kClickFailedExitCode);
}

TEST(ScriptRunnerTest, AShotWaitsForPlayThenTouchesDownMovesAndReleasesOnePhaseAFrame) {
  Recorded rec;
  ScriptRunner runner(Parse("{\"t\": 1, \"shoot\": {\"row\": 2, \"col\": 3}}\n"
                            "{\"t\": 1, \"shoot\": {\"x\": 1.5, \"y\": 20}}\n"
                            "{\"t\": 1, \"quit\": true}\n"),
                      rec.Hooks());
  // The line is due, but play does not accept a shot yet, so no touch is made.
  runner.BeforeFrame(1.0);
  rec.pointKnown = false;  // play accepts, but the point cannot be worked out yet
  rec.shotReady = true;
  runner.BeforeFrame(2.0);
  EXPECT_TRUE(rec.calls.empty());
  rec.pointKnown = true;
  // Both conditions now hold, and the touch goes down at the mapped cell: column 3 times 100, row
  // 2 times 10.
  runner.BeforeFrame(3.0);
  EXPECT_THAT(rec.calls, ElementsAre("screen began 300,20"));
  // Play no longer accepting mid-touch does not cut the touch short.
  rec.shotReady = false;
  runner.BeforeFrame(3.0 + 1.0 / 60);
  // Until the game has seen the release the shooter still looks open; the next shot must not
  // touch down in the release's frame.
  rec.shotReady = true;
  // The release fires at once here, so the first shot is settled in this very frame. The log still
  // has to stop at its release, without a touch down from the second shot.
  runner.BeforeFrame(3.0 + 2.0 / 60);
  EXPECT_THAT(rec.calls, ElementsAre("screen began 300,20", "screen moved 300,20", "screen ended 300,20"));
  // The next shot then waits afresh: its ten seconds start when it comes up, not at its line's
  // time.
  rec.shotReady = false;
  // Counted from its line's time of 1, the second shot's wait would have run out at 11 and this
  // frame would report an error.
  runner.BeforeFrame(12.5);
  rec.shotReady = true;
  // Three frames for the phases of the second touch and one more for the quit.
  for (int frame = 1; frame <= 4; ++frame) runner.BeforeFrame(12.5 + frame / 60.0);
  EXPECT_THAT(rec.calls, ElementsAre("screen began 300,20", "screen moved 300,20", "screen ended 300,20",
                                     "screen began 15,200", "screen moved 15,200", "screen ended 15,200", "quit"));
  EXPECT_TRUE(runner.done());
  EXPECT_EQ(runner.exitCode(), 0);
}

TEST(ScriptRunnerTest, AShotNeverAcceptedFailsAfterTenSecondsWithExitThree) {
  Recorded rec;
  ScriptRunner runner(Parse("{\"t\": 0, \"shoot\": {\"row\": 0, \"col\": 0}}\n{\"t\": 0, \"quit\": true}\n"),
                      rec.Hooks());
  runner.BeforeFrame(0.0);
  runner.BeforeFrame(9.9);
  EXPECT_TRUE(rec.calls.empty());
  runner.BeforeFrame(10.0);
  // With shotReady false throughout, no touch is ever sent, so the log holds the error and then
  // the quit that was waiting behind the shot.
  EXPECT_THAT(rec.calls, ElementsAre("error: script line 1: no shot accepted within 10 s", "quit"));
  EXPECT_EQ(runner.exitCode(), ScriptRunner::kClickFailedExitCode);
}

TEST(ScriptParseTest, ClockLinesMayNotCarryTheWallClockPastTheYear9999) {
  constexpr std::int64_t kLatest = 253402300799;  // 9999-12-31T23:59:59Z
  struct Case {
    std::int64_t start;
    std::string lines;
    // Counted within lines alone. The loop puts one more line in front, so the message names this
    // number plus one.
    int refusedLine;  // 0: accepted
  };
  // The limit applies to the start plus all clock lines so far. From 0, 2e11 fits below
  // 253402300799, but a further 1e11 makes 3e11. From kLatest - 3600, adding 3599 and 1.999 ends
  // at kLatest + 0.999, still in the last second, while 3599 and 2 end at kLatest + 1. Adding
  // 2.52e11 fits from 0, yet from kStart it gives 253700000000. For 1e308 twice, the first line is
  // already refused.
  const std::vector<Case> cases = {
      {kStart, "{\"t\": 1, \"clock\": 3600}\n{\"t\": 2, \"clock\": 86400}\n", 0},
      {kStart, "{\"t\": 1, \"clock\": 1e16}\n", 1},
      {0, "{\"t\": 1, \"clock\": 1e308}\n{\"t\": 2, \"clock\": 1e308}\n", 1},
      // Each line alone fits; the second one's total does not.
      {0, "{\"t\": 1, \"clock\": 2e11}\n{\"t\": 2, \"clock\": 1e11}\n", 2},
      // Earlier means earlier in the run: the line of time 1 runs first.
      {0, "{\"t\": 5, \"clock\": 2e11}\n{\"t\": 1, \"clock\": 1e11}\n", 1},
      // The last second is reached, not passed, down to its last millisecond.
      {kLatest - 3600, "{\"t\": 1, \"clock\": 3599}\n{\"t\": 2, \"clock\": 1.999}\n", 0},
      {kLatest - 3600, "{\"t\": 1, \"clock\": 3599}\n{\"t\": 2, \"clock\": 2}\n", 2},
      {kLatest, "{\"t\": 1, \"clock\": 0}\n", 0},
      {kLatest, "{\"t\": 1, \"clock\": 1}\n", 1},
      // The start counts: about 7,990 years fit after 1970, not after 2023.
      {kStart, "{\"t\": 1, \"clock\": 2.52e11}\n", 1},
      {0, "{\"t\": 1, \"clock\": 2.52e11}\n", 0},
  };
  for (const Case& c : cases) {
    // The quit at time 0 comes first in the run, yet the clock lines after it are still checked.
    std::istringstream in("{\"t\": 0, \"quit\": true}\n" + c.lines);
    auto parsed = ParseScript(in, "s.jsonl", c.start);
    if (c.refusedLine == 0) {
      EXPECT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(parsed)) << c.start << " " << c.lines;
      // An accepted script holds no error to compare, so the message checks below are skipped.
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.start << " " << c.lines;
    EXPECT_EQ(std::get<ScriptError>(parsed).message,
              "s.jsonl:" + std::to_string(c.refusedLine + 1) +
                  ": \"clock\" would carry the wall clock past 9999-12-31T23:59:59Z (it starts at Unix second " +
                  std::to_string(c.start) + ")")
        << c.lines;
  }
  // A clock never moves back.
  std::istringstream back("{\"t\": 1, \"clock\": -60}\n");
  // Kept out of the table because a negative step is refused with a different message.
  auto parsed = ParseScript(back, "s.jsonl", kStart);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
  EXPECT_EQ(std::get<ScriptError>(parsed).message, "s.jsonl:1: \"clock\" takes seconds >= 0");
}

// Gives each test a temporary directory of its own, removed with all its contents afterwards.
class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs at the same time from sharing, or deleting,
    // each other's directory.
    dir = std::filesystem::temp_directory_path() /
          ("script-file-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates the test's directory along with the subfolder, so no separate call is needed for the
    // parent.
    std::filesystem::create_directories(dir / "a folder");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ScriptFileTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
  // The reasons are the system's own texts for EISDIR and ENOENT. A folder exists and yet cannot
  // be read as a script, so it needs an answer of its own next to the missing file.
  const struct {
    std::string name;
    std::string why;
  } cases[] = {
      {"a folder", "Is a directory"},
      {"missing.jsonl", "No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string file = (dir / c.name).string();
    auto read = ReadScriptFile(file, kStart);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(read)) << c.name;
    // The whole message is compared, with the file's full path as it was passed in.
    EXPECT_EQ(std::get<ScriptError>(read).message, "cannot read the script " + file + ": " + c.why);
  }
}

TEST_F(ScriptFileTest, AFileIsReadWholeAndItsLinesCheckedAsAnyScripts) {
  const std::string file = (dir / "run.jsonl").string();
  std::ofstream(file) << "{\"t\": 1, \"quit\": true}\n\n{\"t\": 0, \"clock\": 60}";  // no newline at the end
  auto read = ReadScriptFile(file, kStart);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(read)) << std::get<ScriptError>(read).message;
  // Refers into read, so it must not be used once read is assigned again below.
  const auto& actions = std::get<std::vector<ScriptAction>>(read);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Clock);
  EXPECT_EQ(actions[0].line, 3);

  std::ofstream(file) << "{\"t\": 1, \"clock\": 1e16}\n";
  read = ReadScriptFile(file, kStart);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(read));
  EXPECT_EQ(std::get<ScriptError>(read).message.rfind(file + ":1: \"clock\" would carry", 0), 0u);
}

TEST(ScriptRunnerTest, AShotWhoseReleaseFiresNothingFailsAfterTenSecondsWithExitThree) {
  Recorded rec;
  rec.shotReady = true;
  rec.releaseFires = false;
  ScriptRunner runner(Parse("{\"t\": 0, \"shoot\": {\"x\": 0, \"y\": -30}}\n"
                            "{\"t\": 0, \"shoot\": {\"row\": 1, \"col\": 2}}\n"
                            "{\"t\": 0, \"quit\": true}\n"),
                      rec.Hooks());
  double now = 0.0;
  // Touch down, move and release take the frames at 0, 1/60 and 2/60, and the fourth shows that
  // nothing follows while no shot has fired. Afterwards now is 4/60.
  for (int frame = 0; frame < 4; ++frame, now += 1.0 / 60) runner.BeforeFrame(now);
  const std::vector<std::string> touches = {"screen began 0,-300", "screen moved 0,-300", "screen ended 0,-300"};
  EXPECT_EQ(rec.calls, touches);
  // Later lines wait while the game might still fire it; the ten seconds start at the release.
  runner.BeforeFrame(now + 9.9);
  EXPECT_EQ(rec.calls, touches);
  // The release was at 2/60, so its wait ends at 10 + 2/60, between this call at 10 + 4/60 and the
  // previous one at 9.9 + 4/60. One call both reports the failure and starts the next touch.
  runner.BeforeFrame(now + 10.0);
  ASSERT_EQ(rec.calls.size(), 5u);
  EXPECT_EQ(rec.calls[3], "error: script line 1: no shot fired");
  EXPECT_EQ(rec.calls[4], "screen began 200,10");
  // The next shot fires a few frames after its release, inside its wait: no error for it.
  now += 10.0;
  // The second touch went down at now, so these two frames move and release it. Three seconds
  // after the touch down it still waits, and done() stays false.
  for (int frame = 1; frame <= 2; ++frame) runner.BeforeFrame(now + frame / 60.0);
  runner.BeforeFrame(now + 3.0);
  EXPECT_FALSE(runner.done());
  // Raising the total by hand is the late shot. The next frame notices the change and lets the
  // quit run.
  ++rec.shots;
  runner.BeforeFrame(now + 3.0 + 1.0 / 60);
  EXPECT_EQ(rec.calls.back(), "quit");
  const auto errors = std::count_if(rec.calls.begin(), rec.calls.end(),
                                    [](const std::string& c) { return c.rfind("error", 0) == 0; });
  EXPECT_EQ(errors, 1);
  // The second shot succeeded, but the first failure still decides the exit code.
  EXPECT_EQ(runner.exitCode(), ScriptRunner::kClickFailedExitCode);
}

TEST(ScriptRunnerTest, AShotWithABoosterSelectedWaitsForTheBoosterToBeUsedNotForAShot) {
  // Both outcomes share one script. When used, the release raises boosters and the quit runs
  // within the four frames although shots never changes; when refused, neither total moves at the
  // release.
  for (const bool used : {true, false}) {
    SCOPED_TRACE(used ? "used" : "refused");
    Recorded rec;
    rec.shotReady = true;
    rec.booster = true;
    rec.releaseFires = used;
    ScriptRunner runner(Parse("{\"t\": 0, \"shoot\": {\"row\": 1, \"col\": 2}}\n{\"t\": 0, \"quit\": true}\n"),
                        rec.Hooks());
    double now = 0.0;
    for (int frame = 0; frame < 4; ++frame, now += 1.0 / 60) runner.BeforeFrame(now);
    if (!used) {
      // A plain shot fired meanwhile is not the booster's use.
      ++rec.shots;
      runner.BeforeFrame(now + 9.9);
      // The log still ends with the release, so the extra shot neither ended the wait nor let the
      // quit through.
      EXPECT_EQ(rec.calls.back(), "screen ended 200,10");
      runner.BeforeFrame(now + 10.0);
    }
    const std::vector<std::string> touches = {"screen began 200,10", "screen moved 200,10", "screen ended 200,10"};
    std::vector<std::string> expected = touches;
    // The error speaks of the booster where a plain shot's says that no shot fired.
    if (!used) expected.push_back("error: script line 1: no booster used");
    expected.push_back("quit");
    EXPECT_EQ(rec.calls, expected);
    EXPECT_EQ(runner.exitCode(), used ? 0 : ScriptRunner::kClickFailedExitCode);
  }
}

TEST(ScriptRunnerTest, ADumpThatCannotBeWrittenFailsTheRunWithExitThreeAndTheScriptGoesOn) {
  for (const bool writable : {true, false}) {
    Recorded rec;
    rec.dumpWritable = writable;
    ScriptRunner runner(Parse("{\"t\": 0, \"dump\": \"a.json\"}\n{\"t\": 1, \"quit\": true}\n"), rec.Hooks());
    runner.BeforeFrame(0.0);
    runner.BeforeFrame(1.0);
    // The log is the same for both outcomes: a failed dump shows in the exit code alone and adds
    // no error entry, unlike a failed screenshot.
    EXPECT_THAT(rec.calls, ElementsAre("dump a.json", "quit"));
    EXPECT_EQ(runner.exitCode(), writable ? 0 : ScriptRunner::kClickFailedExitCode);
  }
}

} // namespace
} // namespace app
