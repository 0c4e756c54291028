// How a shipped level starts as a new player meets it: the target banner, then the level's
// introduction if it has one, until play begins; read back through the game's dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdl/sdl_image_decoder.hpp"
#include "game/data/constants/game_enums.hpp"
#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;

constexpr const char* kSwap = "windows/game window/normal layout/swap button";
constexpr int kPlaying = 0;

class LevelStartTest : public road::RoadTest {
 protected:
  LevelStartTest() { seed = 3; }

  // A first start on the shipped level, with a fresh data folder.
  game_process::RunResult Run(int level, const std::vector<Json>& lines, std::vector<std::string> extra = {}) const {
    extra.insert(extra.begin(), {"--level", std::to_string(level)});
    return RoadTest::Run(lines, extra);
  }

  static std::vector<std::string> Names(const Json& dump, const std::string& event) {
    std::vector<std::string> found;
    for (const Json& e : dump["events"]) {
      if (e["name"] == event) found.push_back(e.contains("popup") ? e["popup"].get<std::string>() : event);
    }
    return found;
  }
  static std::vector<std::string> Placements(const Json& dump) {
    std::vector<std::string> found;
    for (const Json& e : dump["events"]) {
      if (e["name"] == "interstitial") found.push_back(e["placement"]);
    }
    return found;
  }
  static bool HasText(const Json& dump, const std::string& text) {
    return std::any_of(dump["texts"].begin(), dump["texts"].end(), [&](const Json& t) { return t["text"] == text; });
  }
  static std::string TextAt(const Json& dump, const std::string& path) {
    for (const Json& t : dump["texts"]) {
      if (t["path"] == path) return t["text"];
    }
    return "<none at " + path + ">";
  }
};

// Levels with nothing to teach but a guide popup that closes itself or a tutorial: the banner's
// Play alone leads into play.
TEST_F(LevelStartTest, TheChainReachesPlayOnLevelsWithoutAGuideToPageThrough) {
  struct Case {
    int level;
    std::vector<std::string> popups;  // opened after the banner, in order
    std::vector<std::string> interstitials;
  };
  const std::vector<Case> cases = {
      // The shooting tutorials set Playing themselves and ask for no advert.
      {1, {}, {}},
      {2, {}, {}},
      // Nothing due: play and the level-start interstitial request.
      {4, {}, {"game_start"}},
      // A new bubble's introduction closes at the end of its animation.
      {9, {"bubble guide pop"}, {"game_start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const auto r = Run(c.level, {{{"t", 0}, {"click", kBannerPlay}}, {{"t", 6.0}, {"dump", Path("play.json")}}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json play = Read("play.json");
    EXPECT_EQ(play["gameState"], kPlaying);
    EXPECT_EQ(play["popups"], Json::array());
    std::vector<std::string> expected = {"game target pop"};
    expected.insert(expected.end(), c.popups.begin(), c.popups.end());
    EXPECT_EQ(Names(play, "popup"), expected);
    EXPECT_EQ(Placements(play), c.interstitials);
    EXPECT_EQ(Names(play, "begin").size(), 1u);
  }
}

TEST_F(LevelStartTest, TheBombIntroductionShowsItsNameBeforePlay) {
  // The level begins about 1.2 s after start, the banner's Play waits for its slide.
  const auto r = Run(9, {{{"t", 0}, {"click", kBannerPlay}}, {{"t", 3.0}, {"dump", Path("guide.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json guide = Read("guide.json");
  EXPECT_EQ(guide["popups"], Json::array({"bubble guide pop"}));
  EXPECT_NE(guide["gameState"], kPlaying);
  EXPECT_TRUE(HasText(guide, "Bomb")) << guide["texts"].dump();
}

TEST_F(LevelStartTest, TheSwapLessonWaitsForTheSwapUnderAMaskWithOneHole) {
  const auto r = Run(3, {{{"t", 0}, {"click", kBannerPlay}},
                         {{"t", 3.0}, {"dump", Path("mask.json")}},
                         {{"t", 3.5}, {"touch", "began"}, {"x", 540}, {"y", 900}},
                         {{"t", 3.6}, {"touch", "ended"}, {"x", 540}, {"y", 900}},
                         {{"t", 4.0}, {"dump", Path("missed.json")}},
                         {{"t", 4.5}, {"click", kSwap}},
                         {{"t", 5.0}, {"dump", Path("swapped.json")}},
                         {{"t", 5.5}, {"shoot", {{"row", 6}, {"col", 5}}}},
                         {{"t", 7.0}, {"dump", Path("shot.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json mask = Read("mask.json");
  EXPECT_EQ(mask["popups"], Json::array({"swap bubble guide mask"}));
  EXPECT_NE(mask["gameState"], kPlaying);
  EXPECT_EQ(mask["mask"], Json({{"type", 0}, {"rect", {390, 285, 300, 300}}}));

  // A touch outside the hole is swallowed: no aim, still waiting for the swap.
  const Json missed = Read("missed.json");
  EXPECT_NE(missed["gameState"], kPlaying);
  EXPECT_EQ(Names(missed, "shot").size(), 0u);

  const Json swapped = Read("swapped.json");
  EXPECT_EQ(swapped["gameState"], kPlaying);
  EXPECT_EQ(swapped["popups"], Json::array());
  EXPECT_TRUE(swapped["mask"].is_null());
  ASSERT_GE(mask["shooter"].size(), 2u);
  EXPECT_EQ(swapped["shooter"][0], mask["shooter"][1]);
  EXPECT_EQ(swapped["shooter"][1], mask["shooter"][0]);
  EXPECT_EQ(Placements(swapped), std::vector<std::string>{});

  // The shot fires the colour that was waiting second before the swap.
  const Json shot = Read("shot.json");
  std::vector<Json> shots;
  for (const Json& e : shot["events"]) {
    if (e["name"] == "shot") shots.push_back(e);
  }
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["color"], mask["shooter"][1]["color"]);
}

// Each mode's guide comes up on the shipped level that brings the mode. A Boss level's banner,
// and so its guide, waits for the tracks to fill.
TEST_F(LevelStartTest, AModeGuidePagesThroughToPlay) {
  struct Case {
    int level;
    Test_Version::GameMode mode;
    std::string popup;
  };
  const std::vector<Case> cases = {{7, Test_Version::GameMode::Rescue, "resuce mode guide pop"},
                                   {13, Test_Version::GameMode::Soar, "soar mode guide pop"},
                                   {20, Test_Version::GameMode::Boss, "boss mode guide A pop"},
                                   {60, Test_Version::GameMode::Boss, "boss mode guide B pop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    const std::string button = "popups/" + c.popup + "/panel/continue button";
    const std::string label = button + "/face/label";
    std::vector<Json> lines = {{{"t", 0}, {"click", kBannerPlay}}, {{"t", 5.0}, {"dump", Path("page0.json")}}};
    // Pressed until it reads "Play"; the dumps between tell how far it got.
    for (int page = 1; page <= 3; ++page) {
      lines.push_back({{"t", 5.0 + page}, {"click", button}});
      lines.push_back({{"t", 5.5 + page}, {"dump", Path("page" + std::to_string(page) + ".json")}});
    }
    const auto r = Run(c.level, lines);
    const Json first = Read("page0.json");
    EXPECT_EQ(first["gameMode"], static_cast<int>(c.mode));
    EXPECT_EQ(first["popups"], Json::array({c.popup}));
    EXPECT_NE(first["gameState"], kPlaying);
    EXPECT_EQ(TextAt(first, label), "Next");

    int played = -1;
    for (int page = 1; page <= 3 && played < 0; ++page) {
      const Json dump = Read("page" + std::to_string(page) + ".json");
      if (dump["popups"].empty()) played = page;
      else EXPECT_NE(dump["gameState"], kPlaying) << "page " << page;
    }
    ASSERT_GT(played, 1) << "the guide closed on its first press";
    const Json before = Read("page" + std::to_string(played - 1) + ".json");
    EXPECT_EQ(TextAt(before, label), "Play");
    const Json after = Read("page" + std::to_string(played) + ".json");
    EXPECT_EQ(after["gameState"], kPlaying);
    EXPECT_EQ(Placements(after), std::vector<std::string>{"game_start"});
    // Presses after the guide closed find no button: the run says so.
    if (played < 3) {
      EXPECT_EQ(r.exitCode, 3) << r.err;
    }
  }
}

TEST_F(LevelStartTest, TheGameWindowShowsTheLevelNumber) {
  const auto r = Run(12, {{{"t", 0}, {"click", kBannerPlay}}, {{"t", 6.0}, {"dump", Path("play.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasText(Read("play.json"), "<line-height=50%>Lv.12"));
}

TEST_F(LevelStartTest, AScreenshotOfLevelOneIsAFullPictureOfTheBoard) {
  const auto r = Run(1, {{{"t", 0}, {"click", kBannerPlay}}, {{"t", 3.0}, {"quit", true}}},
                     {"--screenshot", Path("level1.png")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dir / "level1.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::SdlImageDecoder decoder;
  const auto image = decoder.Decode(bytes);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 1080);
  EXPECT_EQ(image->height, 1920);
  // Bubbles, bars and texts: many colours, and not one of them fills the picture.
  const std::size_t pixels = image->rgba.size() / 4;
  ASSERT_EQ(pixels, std::size_t{1080} * 1920);
  auto at = [&](std::size_t i) {
    const std::uint8_t* p = &image->rgba[i * 4];
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  };
  std::set<std::uint32_t> colors;
  std::size_t likeFirst = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    if (colors.size() < 1000) colors.insert(at(i));
    if (at(i) == at(0)) ++likeFirst;
  }
  EXPECT_GE(colors.size(), 100u);
  EXPECT_LT(likeFirst, pixels * 9 / 10);
}

} // namespace
