/*
 * Runs the PlayerPrefs store against real files and checks what it keeps in memory, what lands on
 * disk and what it logs. Open loads a file, each set or delete is expected on disk without a call
 * to Save, and writing goes through a temp file beside the store. The tests read the file with
 * their own JSON parser, or open the store again, so a value held only in memory cannot pass for a
 * saved one. Store and log are process-wide, so the fixture resets both around each test. The
 * error counts matter: they show that a problem is reported, and how often.
 */
#include "engine/prefs/player_prefs.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/util/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Each test gets its own folder (tests run in parallel) and a fresh store; log lines are
// captured, not printed.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Reset();
    Log::Reset();
    Log::SetStderrEnabled(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests in parallel processes apart. The folder is only
    // named and cleared here; Open or WriteText creates it.
    dir_ = fs::temp_directory_path() / ("player_prefs_test_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override {
    PlayerPrefs::Reset();
    Log::Reset();
    fs::remove_all(dir_);
  }

  // Reads in binary so that texts compare byte for byte. A file that cannot be opened reads as
  // empty.
  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // following Open reads it.
    std::ofstream(file, std::ios::binary) << text;
  }
  // Throws when the text is not valid JSON, which the killed-writer test relies on.
  static Json ReadJson(const fs::path& file) { return Json::parse(ReadText(file)); }

  // ordered_json keeps members in file order, so the result shows how the store laid them out. The
  // default json type would sort them by name.
  static std::vector<std::string> Keys(const Json& json) {
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
      keys.push_back(item.key());
    }
    return keys;
  }

  // The folder must exist, or the iterator throws. Its order is unspecified, so callers may not
  // rely on which copy comes first.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // Constructed before SetUp runs, so it must go on counting after the Log::Reset there.
  Log::Capture log_;
  fs::path dir_;
  fs::path file_;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeOnDisk) {
  PlayerPrefs::Open(file_);
  const int ints[] = {-1, 0, 7, INT_MIN, INT_MAX};
  // 1.0f and 0.0f could be mistaken for integers once written; 1e-30f and 3.4e38f come near the
  // ends of the float range.
  const float floats[] = {1.0f, 0.1f, -2.5f, 1e-30f, 3.4e38f, 0.0f};
  const std::string strings[] = {"", "plain", "with \"quotes\"\nand a line", "caf\xc3\xa9"};
  for (int i = 0; i < 5; ++i) {
    PlayerPrefs::SetInt("int " + std::to_string(i), ints[i]);
  }
  for (int i = 0; i < 6; ++i) {
    PlayerPrefs::SetFloat("float " + std::to_string(i), floats[i]);
  }
  for (int i = 0; i < 4; ++i) {
    PlayerPrefs::SetString("string " + std::to_string(i), strings[i]);
  }

  Json onDisk = ReadJson(file_);
  EXPECT_TRUE(onDisk["int 0"].is_number_integer());
  EXPECT_EQ(onDisk["int 0"].get<int>(), -1);
  EXPECT_TRUE(onDisk["float 0"].is_number_float()) << "1.0 must read back as a float";
  // 0.1f widened to double would print as 0.10000000149011612, so the store must write the short
  // form, which still reads back as the same float.
  EXPECT_EQ(onDisk["float 1"].dump(), "0.1");
  EXPECT_TRUE(onDisk["string 0"].is_string());

  // A fresh open reads only what the file holds.
  PlayerPrefs::OpenInMemory();
  PlayerPrefs::Open(file_);
  for (int i = 0; i < 5; ++i) {
    // The default differs from every stored value, so a lost key cannot pass for a match.
    EXPECT_EQ(PlayerPrefs::GetInt("int " + std::to_string(i), 12345), ints[i]);
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(PlayerPrefs::GetFloat("float " + std::to_string(i), 12345.0f), floats[i]);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PlayerPrefs::GetString("string " + std::to_string(i), "default"), strings[i]);
  }
  EXPECT_EQ(log_.Count(Log::Level::Error), 0);
}

TEST_F(PlayerPrefsTest, AnotherTypeThanAskedReadsAsTheDefault) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("int", 3);
  PlayerPrefs::SetFloat("float", 2.0f);
  PlayerPrefs::SetString("string", "5");
  // No conversion takes place, even where it would lose nothing: the int 3 is not read as 3.0, nor
  // the float 2.0 as 2, nor the text "5" as 5.
  EXPECT_EQ(PlayerPrefs::GetFloat("int", 7.5f), 7.5f);
  EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("float", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("float"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("string", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("string", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
  // A new type replaces the old value.
  PlayerPrefs::SetString("int", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("int", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, KeysStayInTheOrderFirstWritten) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("level 3 stars", 1);
  PlayerPrefs::SetInt("coins", 2);
  PlayerPrefs::SetInt("b", 3);
  PlayerPrefs::SetInt("coins", 20);  // overwriting keeps its place
  PlayerPrefs::DeleteKey("b");
  PlayerPrefs::SetString("b", "back");  // deleted and written again: goes last
  PlayerPrefs::SetFloat("a", 0.5f);
  // "b" was deleted and set again after "coins" but before "a", so it lands between them.
  EXPECT_EQ(Keys(ReadJson(file_)), (std::vector<std::string>{"level 3 stars", "coins", "b", "a"}));

  PlayerPrefs::Open(file_);
  // Would come first in a sorted file. After a reopen it must still go last, while an overwritten
  // key keeps its place.
  PlayerPrefs::SetInt("0 first by name", 0);
  PlayerPrefs::SetInt("level 3 stars", 3);
  EXPECT_EQ(Keys(ReadJson(file_)),
            (std::vector<std::string>{"level 3 stars", "coins", "b", "a", "0 first by name"}));
}

TEST_F(PlayerPrefsTest, DeleteKeyHasKeyAndDeleteAllReachTheFile) {
  PlayerPrefs::Open(file_);
  EXPECT_FALSE(PlayerPrefs::HasKey("key with blanks"));
  PlayerPrefs::SetInt("key with blanks", -1);
  PlayerPrefs::SetString("other", "x");
  EXPECT_TRUE(PlayerPrefs::HasKey("key with blanks"));
  PlayerPrefs::DeleteKey("key with blanks");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("key with blanks"));
  EXPECT_EQ(PlayerPrefs::GetInt("key with blanks", 4), 4);

  PlayerPrefs::Open(file_);
  EXPECT_FALSE(PlayerPrefs::HasKey("key with blanks"));
  EXPECT_TRUE(PlayerPrefs::HasKey("other"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  // The file stays, holding an empty object.
  EXPECT_EQ(ReadJson(file_), Json::object());
  PlayerPrefs::Open(file_);
  EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}

TEST_F(PlayerPrefsTest, OpenCreatesMissingFoldersAndInMemoryWritesNoFile) {
  fs::path deep = dir_ / "a" / "b c" / "prefs.json";
  PlayerPrefs::Open(deep);
  EXPECT_EQ(PlayerPrefs::FilePath(), deep);
  EXPECT_TRUE(fs::is_directory(deep.parent_path()));
  PlayerPrefs::SetInt("x", 1);
  EXPECT_EQ(ReadJson(deep)["x"], 1);

  PlayerPrefs::OpenInMemory();
  EXPECT_EQ(PlayerPrefs::FilePath(), fs::path());
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  PlayerPrefs::SetInt("y", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("y"), 2);
  // Leaving for memory cuts the tie to the earlier file, so the new key must not turn up there.
  EXPECT_FALSE(ReadJson(deep).contains("y"));
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("y"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveAProcessRestart) {
  // The child has its own copy of memory, so the parent can learn its values only from the file.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No Save and no clean exit path: every write must already be on disk.
    PlayerPrefs::Open(file_);
    PlayerPrefs::SetInt("lives", -1);
    PlayerPrefs::SetFloat("volume", 1.0f);
    PlayerPrefs::SetString("player name", "Ana");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Makes sure the child got through all its writes; otherwise missing values below could come
  // from a crash.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("lives", 5), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("player name"), "Ana");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PlayerPrefsTest, InterruptedWriteLeavesTheOldFile) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetString("payload", std::string(4096, 'a'));
  // The exact bytes, to show later that the failed write did not touch the store.
  const std::string before = ReadText(file_);

  PlayerPrefs::InterruptNextWriteForTest();
  PlayerPrefs::SetString("payload", std::string(4096, 'b'));
  fs::path temp = file_;
  temp += ".tmp";
  ASSERT_TRUE(fs::exists(temp)) << "the interrupted write leaves its temp file behind";
  // Shorter than a whole file, so the write really stopped partway.
  EXPECT_LT(fs::file_size(temp), before.size());
  // The store is replaced only by a complete temp file, so a cut in the middle leaves the old
  // content.
  EXPECT_EQ(ReadText(file_), before);

  // As after a restart: the leftover temp file is not the store.
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetString("payload"), std::string(4096, 'a'));
  // Open clears the leftover away, and the error count at the end shows it does not treat it as a
  // fault.
  EXPECT_FALSE(fs::exists(temp));
  PlayerPrefs::SetString("payload", "c");
  EXPECT_EQ(ReadJson(file_)["payload"], "c");
  EXPECT_EQ(log_.Count(Log::Level::Error), 0);
}

// Kills a writing child at random moments: the file must always parse and hold one of the
// versions written, at least the last one the child reported as done.
TEST_F(PlayerPrefsTest, KilledWriterAlwaysLeavesAWholeVersion) {
  // A version number followed by 65536 copies of a letter picked by that number: 27 gives 'b', as
  // 27 % 26 is 1. A file mixing two versions would not match its own number, and the size makes
  // each write last long enough to be hit.
  auto payload = [](int n) { return std::to_string(n) + ":" + std::string(64 * 1024, static_cast<char>('a' + n % 26)); };
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("fixed", 7);
  PlayerPrefs::SetString("payload", payload(0));
  // The parent lets go of the file, so the children are its only writers.
  PlayerPrefs::OpenInMemory();

  // A fixed seed repeats the chosen delays, though process timing still varies between runs.
  std::mt19937 random(12345);
  int last = 0;
  for (int round = 0; round < 30; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      PlayerPrefs::Open(file_);
      std::string current = PlayerPrefs::GetString("payload");
      // Carries on from the version the previous round left behind, so numbers keep rising across
      // rounds.
      int n = std::stoi(current.substr(0, current.find(':')));
      // The limit lets the child end by itself if the parent fails before killing it.
      for (int i = 0; i < 10000; ++i) {
        PlayerPrefs::SetString("payload", payload(++n));
        char done = 1;
        // The byte goes out only after SetString has returned, so each byte read by the parent
        // stands for a finished write.
        if (::write(fds[1], &done, 1) != 1) {
          break;
        }
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    int reported = std::uniform_int_distribution<int>(1, 4)(random);
    for (int i = 0; i < reported; ++i) {
      char done = 0;
      // The parent has closed its own write end, so a child that dies early makes this read return
      // 0 and fail instead of blocking.
      ASSERT_EQ(::read(fds[0], &done, 1), 1);
    }
    // Wait until the next write has begun (its temp file is there), then a random stretch
    // further, so the kill lands before, during and after the data, the flush and the rename.
    fs::path temp = file_;
    temp += ".tmp";
    // The count bounds the wait, so the test cannot hang if no temp file is seen.
    for (int i = 0; i < 1000000 && !fs::exists(temp); ++i) {
    }
    // Volatile keeps the compiler from removing the delay loop.
    volatile unsigned spin = 0;
    for (unsigned i = std::uniform_int_distribution<unsigned>(0, 2000000)(random); i > 0; --i) {
      spin = spin + 1;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so nothing writes to the file while it is checked.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);

    Json onDisk;
    ASSERT_NO_THROW(onDisk = ReadJson(file_)) << "round " << round;
    ASSERT_EQ(Keys(onDisk), (std::vector<std::string>{"fixed", "payload"})) << "round " << round;
    EXPECT_EQ(onDisk["fixed"], 7);
    std::string text = onDisk["payload"].get<std::string>();
    int n = std::stoi(text.substr(0, text.find(':')));
    ASSERT_EQ(text, payload(n)) << "round " << round;
    // The child may finish more writes before the kill lands, so a higher number is fine. With
    // last = 5 and 3 reported, anything below 8 means a finished write was lost.
    ASSERT_GE(n, last + reported) << "a write reported as done was lost in round " << round;
    last = n;
  }
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetString("payload"), payload(last));
  EXPECT_EQ(log_.Count(Log::Level::Error), 0);
}

// Values nested `depth` deep, the store's own object counted: {"a":[[...]]}.
std::string Nested(int depth) {
  return "{\"a\":" + std::string(static_cast<std::size_t>(depth - 1), '[') +
         std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
}

// The same through objects, with an array innermost: {"a":{"k":{"k":[]}}} is 4 deep.
std::string ObjectsThenArray(int depth) {
  std::string text = "{\"a\":";
  for (int i = 0; i < depth - 2; ++i) text += "{\"k\":";
  text += "[]";
  return text + std::string(static_cast<std::size_t>(depth - 1), '}');
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndReported) {
  // Besides bad syntax: numbers beyond double range, invalid UTF-8, nesting past 64 levels
  // (one past, and deep enough to overflow the stack of anything recursive).
  const std::string contents[] = {"", "{\"coins\": 1", "[1, 2]", "42", "not json", "\"text\"", "{} {}",
                                  "{\"coins_count\": 1e400}", "{\"a\": 2, \"b\": -1e400}", "{\"name\": \"\xff\xfe\"}",
                                  Nested(65), Nested(10000), Nested(100000), ObjectsThenArray(65)};
  for (const auto& content : contents) {
    // Starts each content from a clean folder, so exactly one copy is expected.
    fs::remove_all(dir_);
    WriteText(file_, content);
    log_.Clear();
    PlayerPrefs::Open(file_);
    EXPECT_EQ(log_.Count(Log::Level::Error), 1) << content;
    EXPECT_EQ(log_.Count(Log::Level::Error, file_.string()), 1) << content;
    // The cut-off {"coins": 1 must not be read in part.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins")) << content;
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u) << content;
    EXPECT_EQ(ReadText(copies[0]), content);
    std::string suffix = copies[0].filename().string().substr(std::string("prefs.json.corrupt-").size());
    EXPECT_FALSE(suffix.empty());
    // Only digits may follow the prefix.
    EXPECT_EQ(suffix.find_first_not_of("0123456789"), std::string::npos) << suffix;

    // Writing after the move starts a new store and leaves the saved copy as it was.
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(ReadJson(file_)["coins"], 3) << content;
    EXPECT_EQ(ReadText(copies[0]), content);
  }
}

TEST_F(PlayerPrefsTest, SixtyFourLevelsLoadAndTheFileIsWrittenCompact) {
  // The deepest nesting still accepted; the test above shows 65 refused.
  const std::string deep = Nested(64);
  WriteText(file_, deep);
  PlayerPrefs::Open(file_);
  EXPECT_TRUE(CorruptCopies().empty());
  // The file itself is fine, so it is not moved aside. Only the value under "a" has an unusable
  // type, and that is reported once by key.
  EXPECT_EQ(log_.Count(Log::Level::Error, "\"a\""), 1) << "an array reads as absent";
  PlayerPrefs::SetInt("coins", 3);
  PlayerPrefs::SetString("name", "Ana");
  // No indentation: a deep value costs its own bytes, not its depth squared.
  EXPECT_EQ(ReadText(file_), deep.substr(0, deep.size() - 1) + ",\"coins\":3,\"name\":\"Ana\"}\n");
}

TEST_F(PlayerPrefsTest, SecondCorruptFileDoesNotReplaceTheFirstCopy) {
  WriteText(file_, "first broken");
  PlayerPrefs::Open(file_);
  // The first broken file has been moved away by now, so this creates the store file anew.
  WriteText(file_, "second broken");
  PlayerPrefs::Open(file_);
  auto copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> kept{ReadText(copies[0]), ReadText(copies[1])};
  // Sorted because directory order is unspecified.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST_F(PlayerPrefsTest, UnusableValuesReadAsAbsentAndAreKept) {
  // "huge" does not fit an int, and "wide" fits a double but not a float. With the array, object,
  // boolean and null that makes six unusable values beside two good ones.
  WriteText(file_, R"({"list": [1, 2], "good": 4, "record": {"x": 1}, "flag": true, "nothing": null,)"
                   R"( "huge": 5000000000, "ratio": 2.5, "wide": -1e300})");
  PlayerPrefs::Open(file_);
  EXPECT_EQ(log_.Count(Log::Level::Error), 6);
  for (const char* key : {"list", "record", "flag", "nothing", "huge", "wide"}) {
    EXPECT_EQ(log_.Count(Log::Level::Error, std::string("\"") + key + "\""), 1) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // Absent for every getter, whatever type is asked for.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -7), -7) << key;
    EXPECT_EQ(PlayerPrefs::GetFloat(key, -7.5f), -7.5f) << key;
    EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d") << key;
  }
  EXPECT_EQ(log_.Count(Log::Level::Error, "float range"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 2.5f);
  EXPECT_TRUE(CorruptCopies().empty());

  PlayerPrefs::SetInt("new", 1);
  Json onDisk = ReadJson(file_);
  // Unusable values survive a rewrite in their old places, so saving one key does not destroy data
  // the store cannot read.
  EXPECT_EQ(Keys(onDisk),
            (std::vector<std::string>{"list", "good", "record", "flag", "nothing", "huge", "ratio", "wide", "new"}));
  EXPECT_EQ(onDisk["wide"], -1e300);
  EXPECT_EQ(onDisk["list"], Json::array({1, 2}));
  EXPECT_EQ(onDisk["record"]["x"], 1);
  EXPECT_EQ(onDisk["flag"], true);
  EXPECT_TRUE(onDisk["nothing"].is_null());
  EXPECT_EQ(onDisk["huge"], 5000000000LL);

  // Written over by the game, the key becomes usable.
  PlayerPrefs::SetInt("flag", 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("flag"));
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheValueAndTheOldFile) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("coins", 1);
  const std::string before = ReadText(file_);
  // A folder where the temp file must go makes every write fail.
  fs::path temp = file_;
  temp += ".tmp";
  // The entry inside matters: a plain remove could delete an empty folder and clear the way.
  fs::create_directories(temp / "blocker");

  PlayerPrefs::SetInt("coins", 2);
  EXPECT_EQ(log_.Count(Log::Level::Error, file_.string()), 1);
  // Memory keeps the new value although the file still holds 1.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
  EXPECT_EQ(ReadText(file_), before);

  // Once writing works again, the next write brings the file up to date, even if it sets
  // a value memory already holds.
  fs::remove_all(temp);
  // Memory already holds 2, so a shortcut that skips equal values would leave the file at 1.
  PlayerPrefs::SetInt("coins", 2);
  EXPECT_EQ(ReadJson(file_)["coins"], 2);
}

TEST_F(PlayerPrefsTest, WriteIntoAVanishedFolderIsReported) {
  fs::path file = dir_ / "sub" / "prefs.json";
  PlayerPrefs::Open(file);
  // Open created this folder. A later write does not create it again but reports the failure and
  // keeps the value in memory.
  fs::remove_all(dir_ / "sub");
  PlayerPrefs::SetString("name", "kept in memory");
  EXPECT_EQ(log_.Count(Log::Level::Error, file.string()), 1);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "kept in memory");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsNeverWrittenOver) {
  // Makes the store's own path a folder, so it exists but cannot be read as a file.
  fs::create_directories(file_ / "inside");
  PlayerPrefs::Open(file_);
  EXPECT_EQ(log_.Count(Log::Level::Error, file_.string()), 1);
  PlayerPrefs::SetInt("coins", 5);
  // One error from Open and one from the refused write; the value still lives in memory.
  EXPECT_EQ(log_.Count(Log::Level::Error, file_.string()), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_TRUE(fs::is_directory(file_ / "inside"));
}

TEST_F(PlayerPrefsTest, NonFiniteFloatIsRefused) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetFloat("speed", 2.0f);
  // JSON has no number for NaN or infinity. The refusal leaves the old value standing, and a new
  // key is not created.
  PlayerPrefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("other", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log_.Count(Log::Level::Error), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("other"));
  EXPECT_EQ(ReadJson(file_)["speed"], 2.0);
}

} // namespace
} // namespace engine
