/*
 * These tests cover ChapterInfo as JSON: writing a list, reading it back from text or from a
 * resource, and asking whether a level lies in a chapter. Reading is all or nothing, so one bad
 * record yields no list and one logged error that names the source. The fixture silences the error
 * stream and resets the resource directory, which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/chapter_info.hpp"

namespace {

// Failing reads are part of these tests, so stderr is switched off for their duration;
// Log::Capture still sees the messages. The reset on tear-down keeps the directory set by the
// resource test from reaching later tests.
class ChapterInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override {
    engine::Resources::Reset();
    engine::Log::SetStderrEnabled(true);
  }
};

// The names hold quotes, non-ASCII letters and nothing at all, so escaping and empty text both
// have to survive the round trip.
TEST_F(ChapterInfoTest, ListRoundTripsInFieldOrder) {
  const std::vector<ChapterInfo> chapters = {
      {1, 0, 20, "Green \"Meadow\""},
      {2, 20, 40, "Caf\u00e9 \u68ee\u6797"},
      {3, 60, 40, ""},
  };
  const std::string text = ChapterInfo::WriteList(chapters);
  // Cuts out the first record by searching for the first closing brace, which works because the
  // first name contains none.
  EXPECT_EQ(text.substr(0, text.find('}') + 1),
            R"([{"chapterIdx":1,"startLevel":0,"levelCnt":20,"chapterName":"Green \"Meadow\""})");

  // The second argument is the name used in error messages; the text itself comes from the first.
  const auto read = ChapterInfo::ParseList(text, "Data/chapters");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, chapters);

  // With an indent of 2 the text differs in white space alone, so it must read back as the same
  // list.
  const auto indented = ChapterInfo::ParseList(ChapterInfo::WriteList(chapters, 2), "Data/chapters");
  ASSERT_TRUE(indented.has_value());
  EXPECT_EQ(*indented, chapters);
}

// An empty array is a valid list, not a failure. Records are read by key, so the order is free and
// an unknown key such as "note" is ignored.
TEST_F(ChapterInfoTest, EmptyListAndExtraKeysAreAccepted) {
  const auto empty = ChapterInfo::ParseList("[]", "Data/chapters");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  const auto extra = ChapterInfo::ParseList(
      R"([{"chapterName":"A","levelCnt":5,"note":"x","startLevel":10,"chapterIdx":2}])", "Data/chapters");
  ASSERT_TRUE(extra.has_value());
  EXPECT_EQ(*extra, (std::vector<ChapterInfo>{{2, 10, 5, "A"}}));
}

TEST_F(ChapterInfoTest, ContainsLevelAtTheChapterEdges) {
  // The range starts at 20 and stops before 20 + 40 = 60, which makes 59 the last level inside. A
  // count of 0 contains nothing, not even its own start.
  const ChapterInfo chapter(2, 20, 40, "Second");
  EXPECT_FALSE(chapter.ContainsLevel(19));
  EXPECT_TRUE(chapter.ContainsLevel(20));
  EXPECT_TRUE(chapter.ContainsLevel(59));
  EXPECT_FALSE(chapter.ContainsLevel(60));
  EXPECT_FALSE(ChapterInfo(1, 0, 0, "Empty").ContainsLevel(0));
}

// Each bad list fails as a whole with one error line naming the file and what is wrong.
TEST_F(ChapterInfoTest, BadInputFailsWithOneErrorLine) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const char* good = R"({"chapterIdx":1,"startLevel":0,"levelCnt":20,"chapterName":"A"})";
  // A named string, because the table below keeps a pointer to its text. Its second record lacks
  // levelCnt, so the error must speak of record 1, counting from zero, and the good first record
  // must not be returned.
  const std::string goodThenBad =
      std::string("[") + good + R"(,{"chapterIdx":2,"startLevel":20,"chapterName":"B"}])";
  // The rows go from broken syntax through a wrong outer shape to single fields. 1.5 and null both
  // count as not an integer, while 3000000000 is an integer but lies above 2147483647, the largest
  // 32-bit int, and so gets the separate out of range message.
  const Case cases[] = {
      {"[{\"chapterIdx\":1,", "not valid JSON"},
      {"", "not valid JSON"},
      {good, "not a JSON array"},
      {"[3]", "record 0 is not an object"},
      {goodThenBad.c_str(), "record 1: key \"levelCnt\" is missing"},
      {R"([{"startLevel":0,"levelCnt":20,"chapterName":"A"}])", "key \"chapterIdx\" is missing"},
      {R"([{"chapterIdx":1,"startLevel":0,"levelCnt":20}])", "key \"chapterName\" is missing"},
      {R"([{"chapterIdx":1,"startLevel":"0","levelCnt":20,"chapterName":"A"}])", "key \"startLevel\" is not an integer"},
      {R"([{"chapterIdx":1.5,"startLevel":0,"levelCnt":20,"chapterName":"A"}])", "key \"chapterIdx\" is not an integer"},
      {R"([{"chapterIdx":null,"startLevel":0,"levelCnt":20,"chapterName":"A"}])", "key \"chapterIdx\" is not an integer"},
      {R"([{"chapterIdx":1,"startLevel":0,"levelCnt":3000000000,"chapterName":"A"}])", "key \"levelCnt\" is out of range"},
      {R"([{"chapterIdx":1,"startLevel":-3000000000,"levelCnt":1,"chapterName":"A"}])", "key \"startLevel\" is out of range"},
      {R"([{"chapterIdx":1,"startLevel":0,"levelCnt":20,"chapterName":7}])", "key \"chapterName\" is not a string"},
  };
  for (const auto& c : cases) {
    // A new capture for each row starts the counts at zero.
    engine::Log::Capture capture;
    EXPECT_FALSE(ChapterInfo::ParseList(c.text, "Data/chapters").has_value()) << c.text;
    EXPECT_EQ(capture.Count(engine::Log::Level::Error), 1) << c.text;
    // One error in total and one that names the source, so they are the same line.
    EXPECT_EQ(capture.Count(engine::Log::Level::Error, "Data/chapters"), 1) << c.text;
    EXPECT_TRUE(capture.Contains(c.mentions)) << c.text << " should mention: " << c.mentions;
  }
}

// Resource paths leave out the extension: "Data/chapters" finds chapters.json under the base
// directory.
TEST_F(ChapterInfoTest, LoadsTheListFromAResource) {
  const auto root = std::filesystem::path(::testing::TempDir()) / "chapter_info_test_assets";
  std::filesystem::create_directories(root / "Data");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before anything loads them.
  std::ofstream(root / "Data" / "chapters.json") << ChapterInfo::WriteList({{1, 0, 20, "A"}, {2, 20, 40, "B"}});
  std::ofstream(root / "Data" / "broken.json") << "[{";
  engine::Resources::SetBaseDirectory(root);

  const auto chapters = ChapterInfo::LoadList("Data/chapters");
  ASSERT_TRUE(chapters.has_value());
  ASSERT_EQ(chapters->size(), 2u);
  EXPECT_EQ((*chapters)[1], ChapterInfo(2, 20, 40, "B"));

  // A file that isn't there and one that can't be parsed look alike to the caller: no list, and
  // one error with the path in it.
  for (const char* path : {"Data/missing", "Data/broken"}) {
    engine::Log::Capture capture;
    EXPECT_FALSE(ChapterInfo::LoadList(path).has_value()) << path;
    EXPECT_EQ(capture.Count(engine::Log::Level::Error, path), 1) << path;
  }
  std::filesystem::remove_all(root);
}

} // namespace
