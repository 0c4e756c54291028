/*
 * Checks where a log line goes: to captures, sinks, a file and stderr, and what the on/off switch
 * holds back. The logger is shared by the whole process, so the fixture resets it before and after
 * each test and mutes stderr. Captures and sinks receive the bare text with its level, while the
 * file and stderr get lines with a prefix such as "[info]". The last test writes from several
 * threads at once.
 */
#include "engine/util/log.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes first because it restores the defaults, which would undo the muting.
    Log::Reset();
    Log::SetStderrEnabled(false);
  }
  void TearDown() override { Log::Reset(); }
};

// Opens its own stream, so it sees just what has already reached the file, not what a writer still
// holds in a buffer. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LogTest, CaptureSeesEachLevelInOrder) {
  Log::Capture capture;
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  Log::Write(Log::Level::Info, "four");
  ASSERT_EQ(capture.lines().size(), 4u);
  EXPECT_EQ(capture.lines()[0].level, Log::Level::Info);
  EXPECT_EQ(capture.lines()[1].level, Log::Level::Warning);
  EXPECT_EQ(capture.lines()[2].level, Log::Level::Error);
  EXPECT_EQ(capture.lines()[3].text, "four");
  // "one" and "four": a line sent through Write counts the same as one sent through Info.
  EXPECT_EQ(capture.Count(Log::Level::Info), 2);
  // The text argument matches part of a line, so "thr" finds "three".
  EXPECT_EQ(capture.Count(Log::Level::Error, "thr"), 1);
  EXPECT_EQ(capture.Count(Log::Level::Error, "one"), 0);
  EXPECT_TRUE(capture.Contains("two"));
  EXPECT_FALSE(capture.Contains("five"));
}

TEST_F(LogTest, SwitchOffKeepsErrorLines) {
  Log::Capture capture;
  Log::SetEnabled(false);
  EXPECT_FALSE(Log::Enabled());
  Log::Info("dropped info");
  Log::Warning("dropped warning");
  Log::Error("kept error");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text, "kept error");
}

TEST_F(LogTest, FileGetsFormattedLinesAppended) {
  // The process id keeps test processes that run side by side from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("log_test_" + std::to_string(::getpid()) + ".txt");
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // logger opens the file. It must survive, which shows that lines are appended.
    std::ofstream(path) << "earlier\n";
  }
  Log::SetFile(path.string());
  Log::Info("hello");
  Log::Warning("careful");
  Log::Error("broken");
  // Flushed per line: readable before the file is closed.
  EXPECT_EQ(ReadFile(path), "earlier\n[info] hello\n[warning] careful\n[error] broken\n");
  Log::SetFile("");
  Log::Info("not in the file");
  EXPECT_EQ(ReadFile(path), "earlier\n[info] hello\n[warning] careful\n[error] broken\n");
  std::filesystem::remove(path);
}

TEST_F(LogTest, StderrLinesAreFormatted) {
  Log::SetStderrEnabled(true);
  ::testing::internal::CaptureStderr();
  Log::Info("to stderr");
  Log::SetStderrEnabled(false);
  // Muting stderr holds back errors too, unlike SetEnabled(false), which lets them through.
  Log::Error("muted");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] to stderr\n");
}

TEST_F(LogTest, SinksRunInOrderAndCanBeRemoved) {
  std::vector<std::string> seen;
  // The text is copied into a string because a string_view does not own its characters and need
  // not outlast the call.
  int first = Log::AddSink([&](Log::Level, std::string_view line) { seen.push_back("a:" + std::string(line)); });
  int second = Log::AddSink([&](Log::Level, std::string_view line) { seen.push_back("b:" + std::string(line)); });
  Log::Info("x");
  Log::RemoveSink(first);
  Log::Info("y");
  Log::RemoveSink(second);
  Log::RemoveSink(second);  // already gone
  Log::Info("z");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "b:x", "b:y"}));
}

TEST_F(LogTest, SinkMayRemoveItselfWhileCalled) {
  int calls = 0;
  int id = 0;
  // The id is captured by reference, since it is not known until AddSink returns. The sink then
  // takes itself out during its first call.
  id = Log::AddSink([&](Log::Level, std::string_view) {
    ++calls;
    Log::RemoveSink(id);
  });
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, ResetRestoresDefaultsButKeepsLiveCaptures) {
  Log::Capture capture;
  int plainCalls = 0;
  Log::AddSink([&](Log::Level, std::string_view) { ++plainCalls; });
  Log::SetEnabled(false);
  // Removes the plain sink and turns logging back on, but leaves the capture attached.
  Log::Reset();
  EXPECT_TRUE(Log::Enabled());
  // Muted again because Reset has undone the fixture's setting.
  Log::SetStderrEnabled(false);
  Log::Info("after reset");
  EXPECT_EQ(plainCalls, 0);
  EXPECT_EQ(capture.Count(Log::Level::Info, "after reset"), 1);
}

TEST_F(LogTest, CaptureStopsWhenDestroyed) {
  Log::Capture outer;
  {
    Log::Capture inner;
    Log::Info("both");
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  Log::Info("outer only");
  // Both captures got the first line. The inner one detached in its destructor, so the second line
  // went to the outer one alone.
  EXPECT_EQ(outer.lines().size(), 2u);
}

TEST_F(LogTest, LinesFromManyThreadsAllArrive) {
  Log::Capture capture;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, as the loop variable changes while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
      }
    });
  }
  for (auto& thread : threads) {
    // All threads must be finished before the capture is read; 4 threads with 200 lines each make
    // 800.
    thread.join();
  }
  EXPECT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
  for (int t = 0; t < kThreads; ++t) {
    // The trailing space ends the number, so thread 1 would not also match a thread 10.
    EXPECT_EQ(capture.Count(Log::Level::Info, "thread " + std::to_string(t) + " "), kLines);
  }
}

} // namespace
} // namespace engine
