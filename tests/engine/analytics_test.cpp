/*
 * Checks that events and user properties become JSON lines, in memory and in a log file, and that
 * readiness callbacks run on the main thread. Tests log through the static Analytics calls, then
 * read back the desktop recorder or the file on disk. A log file has to be set before the events
 * meant for it. The threading test reports readiness from a worker and needs a frame to run before
 * the callbacks fire.
 */
#include "engine/services/analytics.hpp"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Process id and test name together keep tests that run side by side out of each other's
    // files.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("analytics_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes leftovers from an earlier run that had the same process id. The folder is not
    // created here; a test that needs it in place makes it itself.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // Gives the lines without their newlines. A file that can't be opened gives an empty vector, so
  // it looks the same as an empty file.
  static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_;
};

TEST_F(AnalyticsTest, EventsBecomeJsonLinesInOrderWithParametersInTheGivenOrder) {
  // Neither folder in this path exists yet, so the lines can be read back only if the missing
  // folders get created.
  const std::filesystem::path file = dir_ / "data" / "analytics.jsonl";
  Analytics::SetLogFile(file.string());

  // The keys are out of alphabetical order on purpose: a sorted container would put alpha first
  // and fail the comparison.
  Analytics::LogEvent("level_start", {{"zeta", "text"}, {"alpha", 7}, {"mid", 2.5}});
  Analytics::SetUserProperty("cohort", "b");
  // The lowest 32-bit value must keep all its digits, and 0.1, which has no exact binary form,
  // must still print as 0.1.
  Analytics::LogEvent("bounds", {{"min", std::numeric_limits<std::int32_t>::min()}, {"tenth", 0.1}});
  Analytics::LogEvent("no_params");
  // Bools are JSON true and false, not numbers or text.
  Analytics::LogEvent("flags", {{"yes", true}, {"no", false}, {"word", "true"}});

  const std::vector<std::string> expected{
      R"({"event":"level_start","params":{"zeta":"text","alpha":7,"mid":2.5}})",
      R"({"user_property":"cohort","value":"b"})",
      R"({"event":"bounds","params":{"min":-2147483648,"tenth":0.1}})",
      R"({"event":"no_params","params":{}})",
      R"({"event":"flags","params":{"yes":true,"no":false,"word":"true"}})",
  };
  EXPECT_EQ(ReadLines(file), expected);  // flushed line by line, not at exit
  EXPECT_EQ(Analytics::desktop().lines(), expected);
  // Five lines but four events: the user property writes a line without counting as an event.
  ASSERT_EQ(Analytics::desktop().events().size(), 4u);
  EXPECT_EQ(Analytics::desktop().events()[0].parameters[1].key, "alpha");
  // std::get throws when the variant holds another type, so these checks pin the stored type as
  // well as the value.
  EXPECT_EQ(std::get<std::int32_t>(Analytics::desktop().events()[0].parameters[1].value), 7);
  EXPECT_EQ(std::get<bool>(Analytics::desktop().events()[3].parameters[0].value), true);
  // A string literal converts to bool in C++, so this makes sure that text stays text.
  EXPECT_EQ(std::get<std::string>(Analytics::desktop().events()[3].parameters[2].value), "true");

  // A later run appends to the same file; with no file, lines stay in memory only.
  ResetProcessState();
  Analytics::SetLogFile(file.string());
  Analytics::LogEvent("second_run", {{"n", 1}});
  Analytics::SetLogFile("");
  Analytics::LogEvent("memory_only");
  std::vector<std::string> lines = ReadLines(file);
  // Five lines from before the reset plus second_run; memory_only was logged after the file was
  // unset.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], R"({"event":"second_run","params":{"n":1}})");
  // The reset emptied the memory but not the file, leaving just second_run and memory_only here.
  EXPECT_EQ(Analytics::desktop().lines().size(), 2u);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedAndEventsStayInMemory) {
  // Keeps the expected error out of the test output while the capture still counts it.
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  std::filesystem::create_directories(dir_);
  // The temporary stream closes at the end of the statement, leaving a regular file that can't
  // serve as a folder.
  std::ofstream(dir_ / "plain").put('x');
  Analytics::SetLogFile((dir_ / "plain" / "analytics.jsonl").string());  // a file where a folder should be
  EXPECT_EQ(capture.Count(Log::Level::Error, "analytics"), 1);
  EXPECT_EQ(Analytics::desktop().logFile(), "");
  Analytics::LogEvent("kept", {{"v", 1}});
  EXPECT_THAT(Analytics::desktop().lines(), ElementsAre(R"({"event":"kept","params":{"v":1}})"));
}

TEST_F(AnalyticsTest, ReadinessFromAnotherThreadRunsCallbacksOnTheMainThreadAtTheNextDrain) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  // Noting the thread on each run lets one vector check both how often and where the callback ran.
  Analytics::OnReady([&] { ranOn.push_back(std::this_thread::get_id()); });

  std::thread worker([] {
    Analytics::SetReady();
    Analytics::SetReady();  // a second report changes nothing
  });
  // After the join both reports have been made, so a false below means they are waiting for a
  // frame, not that the worker is late.
  worker.join();
  EXPECT_FALSE(Analytics::IsReady());
  EXPECT_THAT(ranOn, IsEmpty());

  RunFrames(1);
  EXPECT_TRUE(Analytics::IsReady());
  EXPECT_THAT(ranOn, ElementsAre(mainThread));

  // Once ready, a new callback runs at once.
  Analytics::OnReady([&] { ranOn.push_back(std::this_thread::get_id()); });
  EXPECT_EQ(ranOn.size(), 2u);
  // One more frame shows that neither callback is kept and run again.
  RunFrames(1);
  EXPECT_EQ(ranOn.size(), 2u);
}

} // namespace
} // namespace engine::testing
