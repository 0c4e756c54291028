// The game started on a preference store that does not read: it must start all the same (as a
// first start), keep the file aside as it was, and start the next time too.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/game_process.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
  }
  return found;
}

std::string NestedArrays(int depth) {
  return "{\"coins_count\":" + std::string(static_cast<std::size_t>(depth - 1), '[') +
         std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
}

TEST(BrokenStoreTest, TheGameStartsOnAnyFileAndKeepsItAside) {
  struct Case {
    const char* what;
    std::string content;
  };
  const std::vector<Case> cases{
      {"number beyond double range", "{\"coins_count\": 1e400}"},
      {"negative number beyond double range", "{\"level_idx\": 3, \"coins_count\": -1e400}"},
      {"nested one level too deep", NestedArrays(65)},
      {"nested 10,000 deep", NestedArrays(10000)},
      {"nested 100,000 deep", NestedArrays(100000)},
      {"invalid UTF-8", "{\"name\": \"\xc3\x28\"}"},
      {"cut short", "{\"coins_count\": 120, \"level_"},
      {"not an object", "[1, 2, 3]"},
      {"empty", ""},
  };
  const fs::path dir = fs::temp_directory_path() / ("bubble-broken-store-" + std::to_string(getpid()));
  struct RemoveAtEnd {
    fs::path dir;
    ~RemoveAtEnd() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } removeAtEnd{dir};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary) << c.content;

    const fs::path dump = dir / "dump.json";
    game_process::RunResult r = game_process::RunGame(
        BUBBLE_SHOOTER_EXE, {"--headless", "--seconds", "3", "--seed", "1", "--data-dir", dir.string(), "--dump",
                             dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find("prefs.json is unreadable"), std::string::npos) << r.err.substr(0, 2000);

    std::vector<fs::path> copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadText(copies[0]) == c.content) << "the copy differs from the file";
    // The run started empty, as a first start, and saved its own store, which reads back.
    const nlohmann::json state = nlohmann::json::parse(ReadText(dump));
    EXPECT_EQ(state["prefs"]["_firstOpenFlag"], 1);
    EXPECT_FALSE(state["prefs"].contains("level_idx"));
    const nlohmann::json saved = nlohmann::json::parse(ReadText(dir / "prefs.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved, state["prefs"]);

    // The next start reads that store: nothing more is put aside.
    r = game_process::RunGame(BUBBLE_SHOOTER_EXE,
                              {"--headless", "--seconds", "3", "--seed", "1", "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    EXPECT_EQ(CorruptCopies(dir).size(), 1u);
  }
}

} // namespace
} // namespace app
