/*
 * Exercises two loaders, _ResourcesManager and ResourceManager, which turn a bubble type, mark,
 * background or chapter number into a resource path and remember what that path gave. Template
 * tests register a prefab with a counting builder and then load copies of it. Sprite tests add
 * names to engine::Sprites, or put bytes on disk behind a stub decoder, and read failures back
 * from a log capture. Both caches are static state reached through resourceInfo(), so the exact
 * sizes expected here need a test to start with them empty.
 */
#include "game/data/resources/resources_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/bitmap_sprites.hpp"
#include "engine/render/image_decoder.hpp"
#include "engine/render/sprites.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "game/data/classic/resource_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

class ResourcesManagerTest : public engine::testing::EngineTest {
 protected:
  // Registers a template whose builds are counted.
  void RegisterTemplate(const std::string& path, const std::string& name) {
    // The builder captures this fixture to reach its counter, so the registered prefab must not be
    // built once the fixture is gone.
    engine::Prefabs::Register(path, engine::Prefab(name, [this](engine::GameObject&) { ++builds; }));
  }
  // Counts copies built, not registrations: registering a template leaves it at zero.
  int builds = 0;
};

TEST_F(ResourcesManagerTest, TemplatePathsFollowTheNameTableWithOneSharedArrow) {
  struct Case {
    BubbleType type;
    std::string path;
  };
  // The four arrow directions share one path. The value 8 has no name in the table and gives the
  // bare folder prefix instead of failing.
  const std::vector<Case> cases{
      {BubbleType::Color, "Prefabs/Bubbles/color"},
      {BubbleType::AddStep, "Prefabs/Bubbles/add step"},
      {BubbleType::BirdEgg, "Prefabs/Bubbles/bird egg"},
      {BubbleType::ArrowLeft, "Prefabs/Bubbles/arrow"},
      {BubbleType::ArrowUpperLeft, "Prefabs/Bubbles/arrow"},
      {BubbleType::ArrowUpperRight, "Prefabs/Bubbles/arrow"},
      {BubbleType::ArrowRight, "Prefabs/Bubbles/arrow"},
      {static_cast<BubbleType>(8), "Prefabs/Bubbles/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(_ResourcesManager::BubbleTemplatePath(c.type), c.path) << static_cast<int>(c.type);
  }
}

TEST_F(ResourcesManagerTest, EveryArrowCopiesTheOneCachedTemplateUnderItsParent) {
  RegisterTemplate("Prefabs/Bubbles/arrow", "arrow");
  engine::GameObject* parent = engine::GameObject::Create("type parent");
  std::vector<engine::GameObject*> copies;
  for (BubbleType type : {BubbleType::ArrowLeft, BubbleType::ArrowUpperLeft, BubbleType::ArrowUpperRight,
                          BubbleType::ArrowRight}) {
    copies.push_back(_ResourcesManager::LoadBubble(type, parent->transform()));
  }
  // The cache holds the template rather than an instance, so four loads run the builder four times
  // and give separate objects.
  EXPECT_EQ(builds, 4);
  for (engine::GameObject* copy : copies) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "arrow");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
  }
  EXPECT_NE(copies[0], copies[1]);
  engine::Prefab cached;
  EXPECT_TRUE(_ResourcesManager::tryGetResources("Prefabs/Bubbles/arrow", cached));
  EXPECT_EQ(cached.name(), "arrow");
  // The wrong kind under the key answers nothing.
  std::string sprite;
  EXPECT_FALSE(_ResourcesManager::tryGetResources("Prefabs/Bubbles/arrow", sprite));
  // Four types and two lookups leave a single entry, because the key is the path and
  // tryGetResources adds nothing, even when the kind does not match.
  EXPECT_EQ(_ResourcesManager::resourceInfo().size(), 1u);
}

TEST_F(ResourcesManagerTest, AMissingPathIsCachedAsMissingWithOneErrorLine) {
  // Error lines are expected in this test, so they are kept off stderr while the capture still
  // records them.
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  EXPECT_EQ(_ResourcesManager::LoadBubble(BubbleType::Bomb, nullptr), nullptr);
  EXPECT_EQ(_ResourcesManager::LoadBubble(BubbleType::Bomb, nullptr), nullptr);
  // Registered later: the path stays missing for the run, as every loaded path stays loaded.
  RegisterTemplate("Prefabs/Bubbles/bomb", "bomb");
  EXPECT_EQ(_ResourcesManager::LoadBubble(BubbleType::Bomb, nullptr), nullptr);
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(_ResourcesManager::resourceInfo().IsMissing("Prefabs/Bubbles/bomb"));
  EXPECT_EQ(_ResourcesManager::resourceInfo().size(), 1u);
  engine::Prefab cached;
  // An entry marked missing is still an entry, yet the lookup answers false, so a caller cannot
  // mistake it for a loaded prefab.
  EXPECT_FALSE(_ResourcesManager::tryGetResources("Prefabs/Bubbles/bomb", cached));

  EXPECT_FALSE(_ResourcesManager::LoadBubbleSprite("").has_value());
  EXPECT_FALSE(_ResourcesManager::LoadBubbleSprite("").has_value());
  // No bytes behind a background: the sprite loader's own line, once.
  EXPECT_FALSE(_ResourcesManager::LoadBgSprite("bg1").has_value());
  EXPECT_FALSE(_ResourcesManager::LoadBgSprite("bg1").has_value());

  std::vector<std::string> errors;
  for (const auto& line : capture.lines()) {
    if (line.level == engine::Log::Level::Error) errors.push_back(line.text);
  }
  // Seven failed loads over three paths (three, two and two) give three error lines, one for each
  // path at its first failure.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "resource not found: Prefabs/Bubbles/bomb");
  EXPECT_EQ(errors[1], "resource not found: Sprites/Bubbles/");
  EXPECT_THAT(errors[2], ::testing::HasSubstr("Sprites/BackGround/bg1"));
}

// A sprite the game does not have: nothing, with the error line a missing template gives. The
// cached loaders write it once and never look again, as they do for a template; chapter
// pictures are looked up, and reported, on every call. Both generations alike.
TEST_F(ResourcesManagerTest, AMissingSpriteIsReportedAndAnswersNothing) {
  using Load = std::function<std::optional<std::string>()>;
  // The cached flag sets the expected numbers: true means one error line and one cache entry after
  // two loads, false means two lines and no entry. The start of the what text picks the cache to
  // inspect, so a row for ResourceManager must begin with "first".
  struct Case {
    const char* what;
    Load load;
    std::string path;
    bool cached;
  };
  const std::vector<Case> cases{
      {"bubble", [] { return _ResourcesManager::LoadBubbleSprite("rde"); }, "Sprites/Bubbles/rde", true},
      {"mark", [] { return _ResourcesManager::LoadMarkSprite("Pink"); }, "Sprites/Marks/Pink", true},
      {"chapter", [] { return _ResourcesManager::LoadChapterSprite(7); }, "Sprites/chapter7", false},
      {"first bubble", [] { return ResourceManager::LoadBubbleSprite("rde"); }, "Sprites/Bubbles/rde", true},
      {"first mark", [] { return ResourceManager::LoadMarkSprite("Pink"); }, "Sprites/Marks/Pink", true},
      {"first chapter", [] { return ResourceManager::LoadChapterSprite(7); }, "Sprites/chapter7", false},
  };
  engine::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case ends by adding its path to engine::Sprites, and the two generations use the same
    // paths. Without this reset the "first bubble" row would find the sprite that the "bubble" row
    // added.
    engine::ResetProcessState();
    engine::Log::SetStderrEnabled(false);
    engine::Sprites::Add("Sprites/Bubbles/red");  // the game has other sprites
    engine::Log::Capture capture;
    EXPECT_EQ(c.load(), std::nullopt);
    EXPECT_EQ(c.load(), std::nullopt);
    EXPECT_EQ(capture.Count(engine::Log::Level::Error), c.cached ? 1 : 2);
    // The filtered count equals the total above, so no error line with another text was written.
    EXPECT_EQ(capture.Count(engine::Log::Level::Error, "resource not found: " + c.path), c.cached ? 1 : 2);
    const ResourceCache& cache =
        std::string(c.what).starts_with("first") ? ResourceManager::resourceInfo() : _ResourcesManager::resourceInfo();
    EXPECT_EQ(cache.IsMissing(c.path), c.cached);
    EXPECT_EQ(cache.size(), c.cached ? 1u : 0u) << "the path is entered once";
    // Added later, a cached miss stays missing for the run; a chapter picture is found.
    engine::Sprites::Add(c.path);
    EXPECT_EQ(c.load(), c.cached ? std::nullopt : std::optional<std::string>(c.path));
    // A chapter picture that has been found is not stored either, so its cache size stays at zero.
    EXPECT_EQ(cache.size(), c.cached ? 1u : 0u);
  }
}

// Answers every picture as 4 x 2 pixels, counting the calls.
class CountingDecoder final : public engine::ImageDecoder {
 public:
  // The decoder is handed over to BitmapSprites, so the count lives with the caller and is held by
  // reference. It must outlive the installed decoder.
  explicit CountingDecoder(int& calls) : calls_(calls) {}
  std::optional<engine::DecodedImage> Decode(std::span<const std::uint8_t>) override {
    ++calls_;
    // Four bytes for each of the 4 * 2 pixels make 32 bytes, all 255. The input is ignored, so the
    // file behind it need not be a real picture.
    return engine::DecodedImage{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
  }

 private:
  int& calls_;
};

TEST_F(ResourcesManagerTest, ABackgroundDecodesFromItsBytesOnce) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "resources_manager_bg_test";
  std::filesystem::create_directories(root / "Sprites/BackGround");
  // The temporary stream closes at the end of this statement, which puts the bytes on disk before
  // the first load reads them.
  std::ofstream(root / "Sprites/BackGround/bg1.png", std::ios::binary) << "picture bytes";
  engine::Resources::SetBaseDirectory(root);
  int decodes = 0;
  engine::BitmapSprites::SetDecoder(std::make_unique<CountingDecoder>(decodes));

  const std::optional<std::string> first = _ResourcesManager::LoadBgSprite("bg1");
  const std::optional<std::string> second = _ResourcesManager::LoadBgSprite("bg1");
  // The decoder refers to the local counter, so it is taken out before the function can return.
  // Doing this and the file removal ahead of the ASSERT lines means a failed check leaves neither
  // behind.
  engine::BitmapSprites::SetDecoder(nullptr);
  std::filesystem::remove_all(root);

  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first, second);
  EXPECT_EQ(decodes, 1);
  // The pixels are looked up under the returned path after the file and the decoder are gone, so
  // they must come from what the first load kept.
  const engine::DecodedImage* pixels = engine::BitmapSprites::Find(*first);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 4);
}

TEST_F(ResourcesManagerTest, SpritesAreCachedByPathAndChapterPicturesAreNot) {
  for (const char* path : {"Sprites/Bubbles/red", "Sprites/Marks/Red", "Sprites/chapter3"}) engine::Sprites::Add(path);
  EXPECT_EQ(_ResourcesManager::LoadBubbleSprite("red"), "Sprites/Bubbles/red");
  EXPECT_EQ(_ResourcesManager::LoadBubbleSprite("red"), "Sprites/Bubbles/red");
  EXPECT_EQ(_ResourcesManager::LoadMarkSprite("Red"), "Sprites/Marks/Red");
  EXPECT_EQ(_ResourcesManager::LoadChapterSprite(3), "Sprites/chapter3");
  // Two loads of one bubble sprite and one of a mark make two entries; the chapter picture adds
  // none.
  EXPECT_EQ(_ResourcesManager::resourceInfo().size(), 2u);
  std::string sprite;
  EXPECT_TRUE(_ResourcesManager::tryGetResources("Sprites/Marks/Red", sprite));
  EXPECT_FALSE(_ResourcesManager::tryGetResources("Sprites/chapter3", sprite));
}

TEST_F(ResourcesManagerTest, TheFirstGenerationHasItsOwnCacheNamesAndMarkLog) {
  RegisterTemplate("Prefabs/Bubbles/row clear", "row clear");
  EXPECT_NE(ResourceManager::LoadBubble(EnumConstant::BubbleType::RowClear, nullptr), nullptr);
  // The other generation has just loaded a template, yet this cache is still empty, so the two do
  // not share entries.
  EXPECT_EQ(_ResourcesManager::resourceInfo().size(), 0u);

  engine::Sprites::Add("Sprites/Marks/Red");
  engine::Log::Capture capture;
  EXPECT_EQ(ResourceManager::LoadMarkSprite("Red"), "Sprites/Marks/Red");
  EXPECT_EQ(ResourceManager::LoadMarkSprite("Red"), "Sprites/Marks/Red");
  int logged = 0;
  for (const auto& line : capture.lines()) logged += line.text == "Sprites/Marks/Red" ? 1 : 0;
  // The mark's path is logged on both calls, although the second finds it already cached. The two
  // entries checked next are the template and this mark.
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(ResourceManager::resourceInfo().size(), 2u);
}

} // namespace
} // namespace Test_Version
