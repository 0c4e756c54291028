// The in-level booster buttons as a player meets them on shipped levels: locked with the level
// that opens them, introduced with a gift on their unlock level, and bought with coins once
// none are left; read back through the game's dumps. The Big Bang's unlock level is a Soar
// level of the set; its runs here lay a Classic board of their own over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/acceptance/road_fixture.hpp"

namespace {

using Json = nlohmann::json;
using road::kBannerPlay;
using road::kBeginPlay;
using road::kHomePlay;

constexpr int kPlaying = 0;
constexpr const char* kButtons = "windows/game window/normal layout/";
constexpr const char* kClaim = "popups/gaming prop guide pop/panel/claim button";
constexpr const char* kHint = "popups/gaming prop guide mask/content/hint";
constexpr const char* kCancel = "windows/game window/use prop layout/cancel button";

class BoosterButtonsRoadTest : public road::RoadTest {
 protected:
  // Level 18, where the Big Bang unlocks: six full rows in three colours, no two neighbours
  // alike, which no fifteen shots clear.
  void WriteBangLevel() const {
    Json si = Json::array();
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) {
        si.push_back(road::LevelCell(row, col, 2, 1 << ((2 * col + row % 2) % 3)));
      }
    }
    WriteLevel(17, {{"m", 0}, {"d", 0}, {"sc", 28}, {"ts", 0}, {"cm", 7}, {"si", si}});
  }

  // Opens this shipped level at start, as the developer entry does, on the test's data folder.
  game_process::RunResult RunLevel(int level, const std::vector<Json>& lines) const {
    return Run(lines, {"--level", std::to_string(level)});
  }

  static const Json* TextAt(const Json& dump, const std::string& path) {
    for (const Json& t : dump["texts"]) {
      if (t["path"] == path) return &t["text"];
    }
    return nullptr;
  }
  static std::vector<std::string> Placements(const Json& dump) {
    std::vector<std::string> found;
    for (const Json& e : Events(dump, "interstitial")) found.push_back(e["placement"]);
    return found;
  }
};

TEST_F(BoosterButtonsRoadTest, LevelEighteenIntroducesTheBigBangOnce) {
  WriteBangLevel();
  const std::string bang = std::string(kButtons) + "bang button";
  auto r = RunLevel(18, {{{"t", 0}, {"click", kBannerPlay}},
                         {{"t", 0}, {"click", kClaim}},
                         {{"t", 0}, {"dump", Path("mask.json")}},
                         {{"t", 0}, {"click", bang}},
                         {{"t", 0}, {"dump", Path("played.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json mask = Read("mask.json");
  EXPECT_EQ(Opened(mask), (std::vector<std::string>{"game target pop", "gaming prop guide pop", "gaming prop guide mask"}));
  EXPECT_EQ(mask["popups"], Json::array({"gaming prop guide mask"}));
  EXPECT_NE(mask["gameState"], kPlaying);
  EXPECT_EQ(mask["prefs"]["prop_countBang"], 3);
  EXPECT_EQ(mask["prefs"]["display_gaming_prop_guide_flagBang"], 1);
  ASSERT_NE(TextAt(mask, kHint), nullptr);
  EXPECT_EQ(*TextAt(mask, kHint), "<line-height=68>Big Bang is unlocked.\nUnlimited use on this level only!");
  // The hole over the Bang button, 239 right of the centre and 384 above the bottom.
  EXPECT_EQ(mask["mask"], Json({{"type", 0}, {"rect", {679, 284, 200, 200}}}));
  EXPECT_EQ(*TextAt(mask, bang + "/unlock layout/count badge/count"), "3");
  EXPECT_NE(TextAt(mask, bang + "/infinity mark/sign"), nullptr);
  EXPECT_EQ(*TextAt(mask, std::string(kButtons) + "rocket button/lock layout/unlock level"), "Lv.23");

  const Json played = Read("played.json");
  EXPECT_EQ(played["gameState"], kPlaying);
  EXPECT_EQ(played["popups"], Json::array());
  EXPECT_TRUE(played["mask"].is_null());
  EXPECT_EQ(Placements(played), std::vector<std::string>{"game_start"});
  // The tap selected the booster: level play swapped in the booster layout with its Cancel.
  bool cancelShown = false;
  for (const Json& b : played["buttons"]) cancelShown = cancelShown || b["path"] == kCancel;
  EXPECT_TRUE(cancelShown) << played["buttons"].dump();

  // A second attempt goes from the banner straight into play, with no second gift.
  r = RunLevel(18, {{{"t", 0}, {"click", kBannerPlay}}, {{"t", 3}, {"dump", Path("again.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json again = Read("again.json");
  EXPECT_EQ(Opened(again), std::vector<std::string>{"game target pop"});
  EXPECT_EQ(again["gameState"], kPlaying);
  EXPECT_EQ(again["prefs"]["prop_countBang"], 3);
}

// Level 22: the Rocket opens on the next level; a tap on it only answers.
TEST_F(BoosterButtonsRoadTest, ALockedButtonNamesItsLevelAndOnlyAnswersATap) {
  const std::string rocket = std::string(kButtons) + "rocket button";
  const auto r = RunLevel(22, {{{"t", 0}, {"click", kBannerPlay}},
                               {{"t", 4}, {"click", rocket}},
                               {{"t", 4.5}, {"dump", Path("tapped.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json tapped = Read("tapped.json");
  ASSERT_NE(TextAt(tapped, rocket + "/lock layout/unlock level"), nullptr);
  EXPECT_EQ(*TextAt(tapped, rocket + "/lock layout/unlock level"), "Lv.23");
  EXPECT_EQ(TextAt(tapped, rocket + "/unlock layout/count badge/count"), nullptr);
  EXPECT_EQ(Opened(tapped), std::vector<std::string>{"game target pop"});
  EXPECT_EQ(tapped["sounds"].back()["name"], "click_btn");
  EXPECT_EQ(tapped["gameState"], kPlaying);
}

// Five steps spent without the Big Bang bring a reminder over its button; a tap on it closes the
// reminder (and selects the booster, dropped again to play on with shots); five more bring the
// second and last.
TEST_F(BoosterButtonsRoadTest, TwoRemindersOnTheUnlockLevelAndNoMore) {
  WriteBangLevel();
  const std::string bang = std::string(kButtons) + "bang button";
  std::vector<Json> lines = {{{"t", 0}, {"click", kBannerPlay}},
                             {{"t", 0}, {"click", kClaim}},
                             {{"t", 0}, {"click", bang}},
                             {{"t", 0}, {"click", kCancel}}};
  // Each shoot holds the lines after it until its shot fires; the dumps come well after the
  // fifth turn has ended.
  const auto fiveShots = [&lines](double at) {
    for (const int col : {1, 9, 3, 7, 5}) lines.push_back({{"t", at}, {"shoot", {{"row", 8}, {"col", col}}}});
  };
  fiveShots(3);
  lines.push_back({{"t", 12}, {"dump", Path("first.json")}});
  lines.push_back({{"t", 12}, {"click", bang}});
  lines.push_back({{"t", 12}, {"dump", Path("answered.json")}});
  lines.push_back({{"t", 12}, {"click", kCancel}});
  fiveShots(12.5);
  lines.push_back({{"t", 22}, {"dump", Path("second.json")}});
  lines.push_back({{"t", 22}, {"click", bang}});
  lines.push_back({{"t", 22}, {"click", kCancel}});
  fiveShots(22.5);
  lines.push_back({{"t", 32}, {"dump", Path("none.json")}});
  const auto r = RunLevel(18, lines);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const std::string reminder = "<line-height=68>Don't forget to use the Big Bang!";
  for (const char* name : {"first.json", "second.json"}) {
    SCOPED_TRACE(name);
    const Json dump = Read(name);
    EXPECT_EQ(dump["popups"], Json::array({"gaming prop guide mask"}));
    ASSERT_NE(TextAt(dump, kHint), nullptr);
    EXPECT_EQ(*TextAt(dump, kHint), reminder);
    EXPECT_EQ(dump["mask"], Json({{"type", 0}, {"rect", {679, 284, 200, 200}}}));
  }
  EXPECT_EQ(Read("first.json")["steps"]["surplus"], 23);
  EXPECT_EQ(Read("first.json")["prefs"]["_showTimesBang"], 1);
  EXPECT_EQ(Read("answered.json")["popups"], Json::array());
  EXPECT_TRUE(Read("answered.json")["mask"].is_null());
  EXPECT_EQ(Read("second.json")["prefs"]["_showTimesBang"], 2);
  const Json none = Read("none.json");
  EXPECT_EQ(none["steps"]["surplus"], 13);
  EXPECT_EQ(none["popups"], Json::array());
  EXPECT_EQ(none["prefs"]["_showTimesBang"], 2);
  EXPECT_EQ(none["gameState"], kPlaying);
}

TEST_F(BoosterButtonsRoadTest, ABoosterWithNoneLeftIsBoughtFromItsButton) {
  struct Case {
    int levelId;
    const char* button;
    const char* booster;
    int coinsAfter;
    int countAfter;
    const char* lastPopup;
  };
  const Case cases[] = {
      {18, "bang button", "Bang", 100, 3, "purchase item pop"},
      // 3900 coins for Rockets: short, so the shop comes up and nothing is paid.
      {23, "rocket button", "Rocket", 2000, 0, "game shop pop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booster);
    WritePrefs({{"level_idx", c.levelId}, {"coins_count", 2000}});
    const std::string button = std::string(kButtons) + c.button;
    const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                        {{"t", 0}, {"click", kBeginPlay}},
                        {{"t", 0}, {"click", kBannerPlay}},
                        // In play, as a player would tap it.
                        {{"t", 4}, {"click", button}},
                        {{"t", 4}, {"click", "popups/purchase item pop/panel/purchase button"}},
                        {{"t", 4}, {"dump", Path("bought.json")}}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json bought = Read("bought.json");
    EXPECT_EQ(Opened(bought).back(), c.lastPopup);
    EXPECT_EQ(bought["prefs"]["coins_count"], c.coinsAfter);
    EXPECT_EQ(bought["prefs"].value(std::string("prop_count") + c.booster, 0), c.countAfter);
    const Json* count = TextAt(bought, button + "/unlock layout/count badge/count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, std::to_string(c.countAfter));
    EXPECT_EQ(bought["gameState"], kPlaying);
  }
}

} // namespace
