/*
 * Checks how a resource name without an extension is turned into a file. Roots are tried in turn,
 * overlays first and the base last, and within a root the extensions are tried in an order that
 * depends on whether text or bytes are wanted. The fixture writes real files into a temporary
 * folder and points Resources at it. The roots are process-wide state, so they are reset before
 * and after a test.
 */
#include "engine/resources/resources.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test with a base and two overlays, each with its classic/ subfolder.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs side by side apart, and the test name keeps the tests within one
    // run apart.
    dir_ = fs::temp_directory_path() /
           ("resources_test_" + std::to_string(::getpid()) + "_" + info->name());
    // A run that crashed may have left a folder of the same name, and its files would change what
    // a lookup finds.
    fs::remove_all(dir_);
    base_ = dir_ / "base";
    first_ = dir_ / "first";
    second_ = dir_ / "second";
    Resources::SetBaseDirectory(base_);
  }
  void TearDown() override {
    Resources::Reset();
    fs::remove_all(dir_);
  }

  // Makes the parent folders first, since an ofstream does not create them, and writes in binary
  // so that the bytes reach the disk unchanged. The stream is a temporary, so the file is closed
  // before the next lookup.
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path dir_, base_, first_, second_;
};

TEST_F(ResourcesTest, OverlaysComeBeforeTheBaseInTheOrderGiven) {
  Write(base_ / "Data/level1.json", "base");
  Write(second_ / "Data/level1.json", "second");
  Write(base_ / "Data/only_base.json", "only base");
  Resources::AddOverlay(first_);
  Resources::AddOverlay(second_);
  // first_ has no folder on disk yet, and the search passes over it to second_.
  EXPECT_EQ(Resources::LoadText("Data/level1"), "second");
  Write(first_ / "Data/level1.json", "first");
  // A file written after AddOverlay counts at once, even though the same name was already answered
  // from second_.
  EXPECT_EQ(Resources::LoadText("Data/level1"), "first");
  EXPECT_EQ(Resources::LoadText("Data/only_base"), "only base");
  EXPECT_EQ(Resources::Resolve("Data/level1"), first_ / "Data/level1.json");
}

TEST_F(ResourcesTest, RootsAreSearchedBeforeExtensions) {
  // An overlay's .txt wins over the base's .json: each root is searched through in turn.
  Write(base_ / "chapters.json", "base json");
  Write(first_ / "chapters.txt", "overlay txt");
  Resources::AddOverlay(first_);
  EXPECT_EQ(Resources::LoadText("chapters"), "overlay txt");
}

TEST_F(ResourcesTest, ClassicRootIsSeparate) {
  Write(base_ / "Data/level1.json", "second generation");
  Write(base_ / "classic/Data/level1.txt", "first generation");
  Write(first_ / "classic/Data/level2.txt", "overlay classic");
  Write(first_ / "Data/level2.txt", "overlay main");
  Resources::AddOverlay(first_);
  EXPECT_EQ(Resources::LoadText("Data/level1", ResourceRoot::Main), "second generation");
  EXPECT_EQ(Resources::LoadText("Data/level1", ResourceRoot::Classic), "first generation");
  EXPECT_EQ(Resources::LoadText("Data/level2", ResourceRoot::Classic), "overlay classic");
  EXPECT_EQ(Resources::LoadText("Data/level2"), "overlay main");
  Write(base_ / "Data/only_main.json", "x");
  // The classic root does not fall back to the main one.
  EXPECT_FALSE(Resources::Exists("Data/only_main", ResourceRoot::Classic));
}

TEST_F(ResourcesTest, ExtensionOrderPerKind) {
  struct Case {
    std::vector<std::string> files;
    std::string text;   // what LoadText finds, "" for none
    std::string bytes;  // what LoadBytes finds, "" for none
  };
  // The order the rows show: text takes .json, .txt, .bytes, then the bare name; bytes take
  // .bytes, .png, then .jpg. With r.jpg and r both there, text reads r and bytes read r.jpg.
  const Case cases[] = {
      {{"r.json", "r.txt", "r.bytes", "r"}, "r.json", "r.bytes"},
      {{"r.txt", "r.bytes", "r"}, "r.txt", "r.bytes"},
      {{"r.bytes", "r"}, "r.bytes", "r.bytes"},
      {{"r", "r.png", "r.jpg"}, "r", "r.png"},
      {{"r.jpg", "r"}, "r", "r.jpg"},
      {{"r.png", "r.json"}, "r.json", "r.png"},
      {{"r.jpg"}, "", "r.jpg"},
      {{"r.json"}, "r.json", ""},
  };
  for (const auto& c : cases) {
    // Clears the files of the row before, or a leftover r.json would win in the next one.
    fs::remove_all(base_);
    std::string listed;
    for (const auto& name : c.files) {
      Write(base_ / name, name);  // each file holds its own name
      listed += name + " ";
    }
    auto text = Resources::LoadText("r");
    auto bytes = Resources::LoadBytes("r");
    EXPECT_EQ(text.value_or(""), c.text) << listed;
    // Nothing found becomes "" here, which cannot be mistaken for a found file, since the files
    // written above are never empty.
    EXPECT_EQ(bytes ? std::string(bytes->begin(), bytes->end()) : "", c.bytes) << listed;
    // One kind of load succeeding is enough for Exists: r.jpg alone gives no text, and r.json
    // alone gives no bytes.
    EXPECT_TRUE(Resources::Exists("r")) << listed;
  }
}

TEST_F(ResourcesTest, BytesAreReadVerbatim) {
  // The length is given because the data holds a zero byte, where a plain C string would end; 10
  // counts that byte and the one after it.
  const std::string raw("\x89PNG\r\n\x1a\n\0\xff", 10);
  Write(base_ / "Backgrounds/bg.png", raw);
  auto bytes = Resources::LoadBytes("Backgrounds/bg");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), raw);
}

TEST_F(ResourcesTest, MissingPathAnswersMissingEveryTime) {
  // Two rounds, so that a wrong answer kept from the first miss would show in the second.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Resources::LoadText("Data/level9"), std::nullopt);
    EXPECT_EQ(Resources::LoadBytes("Data/level9"), std::nullopt);
    EXPECT_FALSE(Resources::Exists("Data/level9"));
    EXPECT_EQ(Resources::Resolve("Data/level9"), std::nullopt);
  }
  // Not remembered as missing: once the file appears, it is found.
  Write(base_ / "Data/level9.json", "{}");
  EXPECT_EQ(Resources::LoadText("Data/level9"), "{}");
  // A folder of that name is not a file.
  fs::create_directories(base_ / "Data/folder");
  EXPECT_FALSE(Resources::Exists("Data/folder"));
  EXPECT_FALSE(Resources::Exists(""));
}

TEST_F(ResourcesTest, ResetForgetsEveryRoot) {
  Write(base_ / "a.json", "a");
  Write(first_ / "b.json", "b");
  Resources::AddOverlay(first_);
  ASSERT_TRUE(Resources::Exists("a"));
  ASSERT_TRUE(Resources::Exists("b"));
  Resources::Reset();
  // The files are still on disk, so it is the roots that are gone, the base included.
  EXPECT_FALSE(Resources::Exists("a"));
  EXPECT_FALSE(Resources::Exists("b"));
}

} // namespace
} // namespace engine
