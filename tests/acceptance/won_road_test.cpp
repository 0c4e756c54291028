// A won level's road from home to home again, and the begin popup before it, as a returning
// player meets them.

#include <algorithm>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

// Plays levels from home through the begin popup to the result and back, and checks each stop by a
// JSON dump. A test writes prefs and, where it plays to a win, a level that one shot wins; then it
// runs a list of steps and reads the dumps by widget path. Steps are taken in order, and a click
// at time 0 waits until its button can be pressed, so most lists need no exact timing. The level
// index in prefs and file counts from 0, one below the number the player sees. Lives, coins,
// streak and booster counts are compared before and after.
constexpr const char* kBegin = "popups/game begin pop/panel/";

// Takes the first list by value and appends to that copy, so a shared opening such as PlayToWin
// can be extended in place inside a Run call.
std::vector<Json> Then(std::vector<Json> lines, const std::vector<Json>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Returns the first text at that exact path, or a null Json when there is none. Tests compare with
// nullptr to prove that a label is, or is not, on screen.
Json Text(const Json& dump, const std::string& path) {
  for (const Json& text : dump["texts"]) {
    if (text["path"] == path) return text["text"];
  }
  return nullptr;
}

// Lists only the buttons that can be pressed now, in the dump's order. A locked button is left out
// just like a missing one, so an empty result means that nothing under the prefix takes a press.
std::vector<std::string> Buttons(const Json& dump, const std::string& prefix) {
  std::vector<std::string> paths;
  for (const Json& button : dump["buttons"]) {
    const std::string path = button["path"];
    if (path.starts_with(prefix) && button["interactable"] == true) paths.push_back(path);
  }
  return paths;
}

// Counts exact names within the sounds the dump still holds. A zero speaks for the whole run only
// if no sound has been pushed out of that list.
int SoundCount(const Json& dump, const std::string& name) {
  int count = 0;
  for (const Json& sound : dump["sounds"]) count += sound["name"] == name ? 1 : 0;
  return count;
}

// The wall clock the runs with unlimited periods start at, and its flag.
constexpr long long kClock = 2000000000;
// Handed to Run by the tests whose prefs hold time stamps, which are written relative to the same
// kClock.
const std::vector<std::string> kClockArgs = {"--clock", std::to_string(kClock)};

class WonRoadTest : public RoadTest {
 protected:
  // Home's Play, the begin popup's Play (a dump "playing.json" right after it), the banner's
  // Play and the shot that wins OneShotWin.
  std::vector<Json> PlayToWin() const {
    return {{{"t", 0}, {"click", kHomePlay}},
            {{"t", 0}, {"click", kBeginPlay}},
            {{"t", 0}, {"dump", Path("playing.json")}},
            {{"t", 0}, {"click", kBannerPlay}},
            {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}}};
  }
};

TEST_F(WonRoadTest, APlainWinGivesTheLifeBackAndGoesHomeWithTheNextLevel) {
  // Sets no life count, so the run starts with the full five: Play takes one, leaving 4, and the
  // win restores it to 5.
  WritePrefs({{"level_idx", 5}});
  WriteLevel(5, OneShotWin());
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 0}, {"click", kBeginPlay}},
                      {{"t", 0}, {"dump", Path("playing.json")}},
                      {{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 12}, {"dump", Path("result.json")}},
                      {{"t", 12}, {"click", "popups/game complete pop/panel/continue button"}},
                      {{"t", 14}, {"dump", Path("home.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("playing.json")["lives"]["count"], 4);
  const Json result = Read("result.json");
  EXPECT_EQ(result["popups"], Json::array({"game complete pop"}));
  // State 2 is a won level; back at home the state is -1, with no level in play.
  EXPECT_EQ(result["gameState"], 2);
  const Json home = Read("home.json");
  EXPECT_EQ(home["window"], "main window");
  EXPECT_EQ(home["popups"], Json::array());
  EXPECT_EQ(home["levelId"], 6);
  EXPECT_EQ(home["lives"]["count"], 5);
  EXPECT_EQ(home["gameState"], -1);
  // The full list in order, so an extra popup anywhere on the road fails the test, even one that
  // had closed again before the dump.
  EXPECT_EQ(Opened(home), (std::vector<std::string>{"game begin pop", "game target pop", "congratulate pop",
                                                    "game complete pop"}));
  // The level must be closed exactly once, or its life and its progress could be counted twice.
  EXPECT_EQ(Events(home, "end").size(), 1u);
}


// The reward is 300 on top of 2000 coins. A video watched to the end pays 600, giving 2600; the
// other two cases pay 300 through Continue, giving 2300.
TEST_F(WonRoadTest, TheRewardResultPaysDoubleForAWatchedVideoAndSingleOnContinue) {
  constexpr const char* kClaim = "popups/game complete reward pop/panel/claim button";
  constexpr const char* kContinue = "popups/game complete reward pop/panel/continue button";
  constexpr const char* kHint = "popups/game complete reward pop/panel/rewardFailHint";
  struct Case {
    const char* name;
    const char* advert;
    int coinsHome;
  };
  const Case cases[] = {{"a watched video doubles the reward", "complete", 2600},
                        {"a video closed early leaves the popup; Continue pays the single reward", "close", 2300},
                        {"no video ready: the hint, and Continue pays the single reward", "none", 2300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Index 24 is level 25, and the streak is unlocked: both are needed for the reward popup to
    // open instead of the plain one.
    WritePrefs({{"level_idx", 24}, {"_winStreaklockFlag", 1}, {"coins_count", 2000}});
    WriteLevel(24, OneShotWin());
    // Decides how the next video behaves, so it has to come before the press on the claim button.
    std::vector<Json> lines = Then(PlayToWin(), {{{"t", 0}, {"advert", c.advert}},
                                                 {{"t", 7}, {"dump", Path("result.json")}},
                                                 {{"t", 7}, {"click", kClaim}},
                                                 {{"t", 8}, {"dump", Path("claimed.json")}}});
    // Two separate questions: earned is whether the video paid out, shown is whether one played at
    // all. A video closed early is shown but not earned.
    const bool earned = std::string(c.advert) == "complete";
    const bool shown = std::string(c.advert) != "none";
    // Only an unpaid claim needs this press. After a finished video the popup goes on by itself,
    // and there would be no Continue button left to wait for.
    if (!earned) lines.push_back({{"t", 8}, {"click", kContinue}});
    lines.push_back({{"t", 11}, {"dump", Path("home.json")}});
    const auto r = Run(lines);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Json result = Read("result.json");
    EXPECT_EQ(result["popups"], Json::array({"game complete reward pop"}));
    EXPECT_EQ(Text(result, "popups/game complete reward pop/panel/reward/rewardCntTex"), "+300");
    EXPECT_EQ(Buttons(result, "popups/"), (std::vector<std::string>{kClaim, kContinue}));
    EXPECT_EQ(Text(result, kHint), nullptr);

    const Json claimed = Read("claimed.json");
    const auto adverts = Events(claimed, "advert");
    // An advert event is written only when a video really opened, so the case with none ready must
    // leave the list empty. The size is asserted before the first entry is read.
    ASSERT_EQ(adverts.size(), shown ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(adverts[0]["placement"], "game_double");
      EXPECT_EQ(adverts[0]["earned"], earned);
    }
    // The hint belongs to the case with no video ready; closing one early does not bring it up.
    EXPECT_EQ(Text(claimed, kHint) != nullptr, !shown);
    if (!earned) {
      // The popup stays with both buttons working again, nothing paid, the level not ended.
      EXPECT_EQ(claimed["popups"], Json::array({"game complete reward pop"}));
      EXPECT_EQ(Buttons(claimed, "popups/"), (std::vector<std::string>{kClaim, kContinue}));
      EXPECT_EQ(claimed["prefs"]["coins_count"], 2000);
      EXPECT_TRUE(Events(claimed, "end").empty());
    }

    const Json home = Read("home.json");
    EXPECT_EQ(home["window"], "main window");
    EXPECT_EQ(home["popups"], Json::array());
    EXPECT_EQ(home["levelId"], 25);
    EXPECT_EQ(home["prefs"]["coins_count"], c.coinsHome);
    EXPECT_EQ(home["lives"]["count"], 5);
    // In the unpaid cases both buttons were pressed, yet the level ends once.
    EXPECT_EQ(Events(home, "end").size(), 1u);
    EXPECT_EQ(Events(home, "advert").size(), shown ? 1u : 0u);
  }
}

TEST_F(WonRoadTest, AChaptersLastLevelAnnouncesTheNextChapterBeforeAdvancing) {
  constexpr const char* kGuideNext = "popups/boss mode guide A pop/panel/continue button";
  // Index 19 is level 20, the last of the first chapter.
  WritePrefs({{"level_idx", 19}});
  WriteLevel(19, OneShotWin());
  // Level 20 brings the boss guide of two pages before play.
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 0}, {"click", kBeginPlay}},
                      {{"t", 0}, {"click", kBannerPlay}},
                      {{"t", 0}, {"click", kGuideNext}},
                      {{"t", 4}, {"click", kGuideNext}},
                      {{"t", 4}, {"shoot", {{"row", 0}, {"col", 2}}}},
                      {{"t", 4}, {"click", "popups/game complete pop/panel/continue button"}},
                      {{"t", 13}, {"dump", Path("card.json")}},
                      {{"t", 13}, {"click", "popups/unlock chapter pop/panel/continue button"}},
                      {{"t", 16}, {"dump", Path("home.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json card = Read("card.json");
  // The card opens over home, after the game window has gone.
  EXPECT_EQ(card["window"], "main window");
  EXPECT_EQ(card["popups"], Json::array({"unlock chapter pop"}));
  EXPECT_EQ(Text(card, "popups/unlock chapter pop/panel/chapterNameTex"), "CrystalStone");
  // Neither the level nor the chapter moves before the card's Continue.
  EXPECT_EQ(card["levelId"], 19);
  EXPECT_EQ(card["model"]["PlayerData"]["chapterIdx"], 0);
  // The life is already back at this point: it does not wait for the card as the level and the
  // chapter do.
  EXPECT_EQ(card["lives"]["count"], 5);

  const Json home = Read("home.json");
  EXPECT_EQ(home["popups"], Json::array());
  EXPECT_EQ(home["levelId"], 20);
  EXPECT_EQ(home["model"]["PlayerData"]["chapterIdx"], 1);
  // The player data is saved as a string that itself holds JSON, so it is parsed a second time.
  // This shows that the new chapter was stored and not just set in memory.
  EXPECT_EQ(Json::parse(home["prefs"]["player_data"].get<std::string>())["chapterIdx"], 1);
  const auto opened = Opened(home);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "unlock chapter pop");
  // Being last and there once, the card is not announced again after home is shown with the new
  // chapter.
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "unlock chapter pop"), 1);
  EXPECT_EQ(Events(home, "end").size(), 1u);
}

// Two lives go 2, 1, 2. Unlimited lives are the count -1, which must be neither lowered by Play
// nor raised by the win; their period ends 3600 seconds after the run's start, long after the run
// is over.
TEST_F(WonRoadTest, AWinGivesTheSpentLifeBackAndUnlimitedLivesStayUnlimited) {
  struct Case {
    const char* name;
    Json prefs;
    int playing;
    int home;
  };
  const Case cases[] = {
      {"two lives: one spent, one given back",
       {{"life_count", 2}, {"life_timer_start_stamp", std::to_string(kClock)}},
       1,
       2},
      {"unlimited", {{"life_count", -1}, {"life_timer_infinity_stamp", std::to_string(kClock + 3600)}}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied because the case is const and the level index has to be added.
    Json prefs = c.prefs;
    prefs["level_idx"] = 5;
    WritePrefs(prefs);
    WriteLevel(5, OneShotWin());
    const auto r = Run(Then(PlayToWin(), {{{"t", 0}, {"click", "popups/game complete pop/panel/continue button"}},
                                          {{"t", 0}, {"dump", Path("home.json")}}}),
                       kClockArgs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Read("playing.json")["lives"]["count"], c.playing);
    const Json home = Read("home.json");
    EXPECT_EQ(home["window"], "main window");
    EXPECT_EQ(home["lives"]["count"], c.home);
    // Checks the saved value next to the live one, so a life given back only in memory would fail.
    EXPECT_EQ(home["prefs"]["life_count"], c.home);
  }
}

// Which result a win opens: the reward on level numbers ending in 5 or 9 once the win streak is
// unlocked, else the plain one; the fourth level asks for a rating as well.
TEST_F(WonRoadTest, TheWonLevelChoosesItsResult) {
  struct Case {
    int index;
    bool streakUnlocked;
    const char* result;
    bool rating;
  };
  // The player's numbers are 25, 29, 26, 9 and 4. 26 has the streak but the wrong last digit, 9
  // has the digit but no streak, and 4 is the one that asks for a rating.
  const Case cases[] = {
      {24, true, "game complete reward pop", false},
      {28, true, "game complete reward pop", false},
      {25, true, "game complete pop", false},
      {8, false, "game complete pop", false},  // number 9, the streak still locked
      {3, false, "game complete pop", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.index));
    Json prefs = {{"level_idx", c.index}};
    if (c.streakUnlocked) prefs["_winStreaklockFlag"] = 1;
    WritePrefs(prefs);
    WriteLevel(c.index, OneShotWin());
    const std::string button = std::string("popups/") + c.result + "/panel/continue button";
    // Continue as soon as it shows, and the dump at once: the streak has risen by then.
    const auto r = Run(Then(PlayToWin(), {{{"t", 0}, {"click", button}}, {{"t", 0}, {"dump", Path("home.json")}}}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json home = Read("home.json");
    const auto opened = Opened(home);
    // The next line reads the second to last entry, which needs at least two.
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened.end()[-2], "congratulate pop");
    EXPECT_EQ(opened.back(), c.result);
    EXPECT_EQ(Events(home, "rating").size(), c.rating ? 1u : 0u);
    EXPECT_EQ(home["levelId"], c.index + 1);
    // With the streak locked the pref may be absent, and value() then reads it as 0. Unlocked, the
    // win lifts it from nothing to 1.
    EXPECT_EQ(home["prefs"].value("win_streak", 0), c.streakUnlocked ? 1 : 0);
  }
}

// Two wins in a row, every button pressed as soon as it shows, raise the streak by one each;
// the meter shows it at its value, with no rise played while it is not on screen.
TEST_F(WonRoadTest, WinsInARowRaiseTheStreak) {
  // Level index 22 introduces the Rocket; seen already, so the banner leads straight into play.
  WritePrefs({{"level_idx", 22}, {"_winStreaklockFlag", 1}, {"win_streak", 0}, {"display_gaming_prop_guide_flagRocket", 1}});
  // Both levels are needed, as the second round plays the one the first win leads to. Their
  // numbers, 23 and 24, end in neither 5 nor 9, so both wins open the plain result and share one
  // Continue path.
  WriteLevel(22, OneShotWin());
  WriteLevel(23, OneShotWin());
  constexpr const char* kContinue = "popups/game complete pop/panel/continue button";
  std::vector<Json> lines = Then(PlayToWin(), {{{"t", 0}, {"click", kContinue}},
                                               {{"t", 0}, {"dump", Path("first.json")}},
                                               {{"t", 0}, {"click", kHomePlay}},
                                               {{"t", 0}, {"dump", Path("second begin.json")}},
                                               {{"t", 0}, {"click", kBeginPlay}},
                                               {{"t", 0}, {"click", kBannerPlay}},
                                               {{"t", 0}, {"shoot", {{"row", 0}, {"col", 2}}}},
                                               {{"t", 0}, {"click", kContinue}},
                                               {{"t", 0}, {"dump", Path("second.json")}}});
  const auto r = Run(lines);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("first.json")["prefs"]["win_streak"], 1);
  // Taken between the rounds: the second level starts from the streak of 1, which the second win
  // then raises to 2.
  const Json begin = Read("second begin.json");
  EXPECT_EQ(begin["levelId"], 23);
  EXPECT_EQ(begin["model"]["WinStreak"], 1);
  const Json second = Read("second.json");
  EXPECT_EQ(second["prefs"]["win_streak"], 2);
  EXPECT_EQ(second["levelId"], 24);
  EXPECT_EQ(Events(second, "end").size(), 2u);
  ASSERT_LT(second["sounds"].size(), 50u) << "the dump keeps the last 50: the whole run must fit";
  for (const char* sound : {"win streak 1", "win streak 2", "win streak 3"}) {
    EXPECT_EQ(SoundCount(second, sound), 0) << sound;
  }
}

// --- The begin popup ---

TEST_F(WonRoadTest, TheBeginPopupSetsTheStreakAsItShows) {
  struct Case {
    const char* name;
    int startTimes;
    int streakAfter;
  };
  const Case cases[] = {{"a first attempt keeps it", 0, 2}, {"a level begun before loses it", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePrefs({{"level_idx", 25}, {"_winStreaklockFlag", 1}, {"win_streak", 2},
                {"start_times_this_level", c.startTimes}});
    const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                        {{"t", 0}, {"dump", Path("opened.json")}},
                        {{"t", 2}, {"dump", Path("shown.json")}}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Right after the press the old streak still stands in both cases. The loss shows only in the
    // dump two seconds later, once the popup is up.
    EXPECT_EQ(Read("opened.json")["model"]["WinStreak"], 2);
    const Json shown = Read("shown.json");
    EXPECT_EQ(shown["popups"], Json::array({"game begin pop"}));
    EXPECT_EQ(shown["prefs"]["win_streak"], c.streakAfter);
    EXPECT_NE(Text(shown, std::string(kBegin) + "win streak meter/unlock layout/caption"), nullptr);
  }
}

TEST_F(WonRoadTest, TheWinStreakGuideStartsTheStreakAtOneOnLevel22) {
  // Index 21 is level 22. The booster guide is marked as seen, otherwise its mask could come up in
  // place of the streak's.
  WritePrefs({{"level_idx", 21}, {"_displayPrepPropGuideFlag", 1}});
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 2}, {"dump", Path("mask.json")}},
                      {{"t", 2}, {"touch", "began"}, {"x", 540}, {"y", 300}},
                      {{"t", 2.1}, {"touch", "ended"}, {"x", 540}, {"y", 300}},
                      {{"t", 3}, {"dump", Path("guide.json")}},
                      {{"t", 3}, {"click", "popups/win streak guide pop/panel/play button"}},
                      {{"t", 4}, {"dump", Path("back.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json mask = Read("mask.json");
  EXPECT_EQ(mask["popups"], Json::array({"game begin pop", "win streak guide mask"}));
  EXPECT_FALSE(mask["mask"].is_null());
  // Both the streak and the seen flag are saved while the mask is still up, before the player has
  // touched anything.
  EXPECT_EQ(mask["prefs"]["win_streak"], 1);
  EXPECT_EQ(mask["prefs"]["_displayWinStreakGuideFlag"], 1);

  const Json guide = Read("guide.json");
  EXPECT_EQ(guide["popups"], Json::array({"win streak guide pop"}));
  // The guide takes the begin popup's place on screen but sits above it in the stack, which is how
  // its Play button finds the way back. The mask is not kept in the stack.
  EXPECT_EQ(guide["popupCache"], Json::array({"game begin pop", "win streak guide pop"}));
  EXPECT_TRUE(guide["mask"].is_null());

  const Json back = Read("back.json");
  EXPECT_EQ(back["popups"], Json::array({"game begin pop"}));
  EXPECT_EQ(back["popupCache"], Json::array({"game begin pop"}));
  EXPECT_EQ(back["prefs"]["win_streak"], 1);
  EXPECT_EQ(SoundCount(back, "win streak 1"), 0);  // set before the meter follows it: no rise
  // All five buttons of the popup work again, so neither the mask nor the guide has left one
  // locked.
  EXPECT_EQ(Buttons(back, kBegin).size(), 5u);
}

TEST_F(WonRoadTest, BoostersAreLockedBeforeLevel17AndComeAsAGiftThere) {
  // Level 16: locked, with the hints (the streak's too).
  WritePrefs({{"level_idx", 15}});
  // Not const, because the second half of the test stores its own run in it.
  auto r = Run({{{"t", 0}, {"click", kHomePlay}}, {{"t", 2}, {"dump", Path("locked.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json locked = Read("locked.json");
  EXPECT_EQ(Text(locked, std::string(kBegin) + "unlock prep prop layout/hint"), "Unlock at Lv.17");
  for (const char* toggle : {"pixie", "thunder", "copter"}) {
    EXPECT_EQ(Text(locked, std::string(kBegin) + toggle + " toggle/locked layout/lock"), "Locked") << toggle;
  }
  EXPECT_EQ(Text(locked, std::string(kBegin) + "win streak meter/lock layout/hint"), "Unlock at lv.22");

  // Level 17 the first time: three of each as a gift and the guide's mask, which a toggle ends;
  // Close, and the popup shown again gives nothing more.
  WritePrefs({{"level_idx", 16}});
  r = Run({{{"t", 0}, {"click", kHomePlay}},
           {{"t", 2}, {"dump", Path("gift.json")}},
           {{"t", 2}, {"click", std::string(kBegin) + "pixie toggle"}},
           {{"t", 3}, {"dump", Path("picked.json")}},
           {{"t", 3}, {"click", std::string(kBegin) + "close button"}},
           {{"t", 4}, {"click", kHomePlay}},
           {{"t", 6}, {"dump", Path("again.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json gift = Read("gift.json");
  EXPECT_EQ(gift["popups"], Json::array({"game begin pop", "prep prop guide mask"}));
  EXPECT_FALSE(gift["mask"].is_null());
  // A null text means that the locked layout is gone, not just changed.
  EXPECT_EQ(Text(gift, std::string(kBegin) + "unlock prep prop layout/hint"), nullptr);
  for (const char* booster : {"Pixie", "Thunder", "Copter"}) {
    EXPECT_EQ(gift["prefs"][std::string("prop_count") + booster], 3) << booster;
  }
  const auto obtained = Analytics("prop_obtain");
  // One event for each kind of booster, each with a count of 3, rather than one event for all
  // nine.
  ASSERT_EQ(obtained.size(), 3u);
  for (const Json& params : obtained) {
    EXPECT_EQ(params["origin"], "gift");
    EXPECT_EQ(params["num"], 3);
  }

  const Json picked = Read("picked.json");
  EXPECT_EQ(picked["popups"], Json::array({"game begin pop"}));
  EXPECT_TRUE(picked["mask"].is_null());
  // The mask holds one bit for each chosen booster. Pixie is 1; Thunder is 2, as the purchase test
  // shows.
  EXPECT_EQ(picked["model"]["SelectedPropMask"], 1);
  EXPECT_EQ(picked["prefs"]["_displayPrepPropGuideFlag"], 1);

  const Json again = Read("again.json");
  // The guide's flag was saved at the first visit, so the popup comes back without the mask and
  // the counts stay at 3.
  EXPECT_EQ(again["popups"], Json::array({"game begin pop"}));
  EXPECT_EQ(again["model"]["SelectedPropMask"], 0);  // Close dropped the choice
  EXPECT_EQ(again["prefs"]["prop_countPixie"], 3);
  EXPECT_EQ(Analytics("prop_obtain").size(), 3u);
}

TEST_F(WonRoadTest, ABoosterWithNoneLeftOpensItsPurchaseAndItsCloseComesBack) {
  // Index 30 is past the booster unlock, and no booster count is set, so each starts at 0.
  WritePrefs({{"level_idx", 30}});
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 2}, {"click", std::string(kBegin) + "thunder toggle"}},
                      {{"t", 3}, {"dump", Path("purchase.json")}},
                      {{"t", 3}, {"click", "popups/purchase item pop/panel/close button"}},
                      {{"t", 4}, {"dump", Path("back.json")}},
                      {{"t", 4}, {"click", kBeginPlay}},
                      {{"t", 5}, {"dump", Path("playing.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json purchase = Read("purchase.json");
  EXPECT_EQ(purchase["popups"], Json::array({"purchase item pop"}));
  // The purchase hides the begin popup but keeps it below in the stack, so closing the purchase
  // has something to return to.
  EXPECT_EQ(purchase["popupCache"], Json::array({"game begin pop", "purchase item pop"}));

  const Json back = Read("back.json");
  EXPECT_EQ(back["popups"], Json::array({"game begin pop"}));
  EXPECT_EQ(back["popupCache"], Json::array({"game begin pop"}));
  // A count of 0 with the plus mark is the look of a booster that can be bought but not picked.
  EXPECT_EQ(Text(back, std::string(kBegin) + "thunder toggle/unlocked layout/count"), "0");
  EXPECT_EQ(Text(back, std::string(kBegin) + "thunder toggle/unlocked layout/plus/mark"), "+");
  EXPECT_EQ(back["model"]["SelectedPropMask"], 0);  // nothing bought, nothing chosen
  EXPECT_EQ(Buttons(back, kBegin).size(), 5u);

  // The popup shown again starts the level as usual.
  const Json playing = Read("playing.json");
  EXPECT_EQ(playing["window"], "game window");
  EXPECT_EQ(playing["lives"]["count"], 4);
  // The begin popup is listed twice: being shown again after the purchase counts as another
  // opening.
  EXPECT_EQ(Opened(playing), (std::vector<std::string>{"game begin pop", "purchase item pop", "game begin pop",
                                                       "game target pop"}));
}

// 1000 coins less the price of 900 leave 100, and the pack brings three boosters. Play then spends
// the chosen one, which leaves 2.
TEST_F(WonRoadTest, ABoosterBoughtInThePurchaseIsChosenAndSpentByPlay) {
  WritePrefs({{"level_idx", 30}, {"coins_count", 1000}});
  const std::string item = "popups/purchase item pop/panel/";
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 2}, {"click", std::string(kBegin) + "thunder toggle"}},
                      {{"t", 3}, {"dump", Path("offer.json")}},
                      {{"t", 3}, {"click", item + "purchase button"}},
                      {{"t", 4}, {"dump", Path("bought.json")}},
                      {{"t", 4}, {"click", kBeginPlay}},
                      {{"t", 5}, {"dump", Path("playing.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json offer = Read("offer.json");
  EXPECT_EQ(Text(offer, item + "title"), "Lighting Bomb");
  EXPECT_EQ(Text(offer, item + "hint"), "Purchase 3 Lighting Bomb?");
  EXPECT_EQ(Text(offer, item + "purchase button/cost"), "900");

  const Json bought = Read("bought.json");
  EXPECT_EQ(bought["popups"], Json::array({"game begin pop"}));
  EXPECT_EQ(bought["popupCache"], Json::array({"game begin pop"}));
  EXPECT_EQ(bought["prefs"]["coins_count"], 100);
  EXPECT_EQ(bought["prefs"]["prop_countThunder"], 3);
  // Bit 2 is Thunder. Buying it also chooses it, with no second tap on the toggle.
  EXPECT_EQ(bought["model"]["SelectedPropMask"], 2);
  // Set by the purchase popup although the shop is not visited in this run. It is built from the
  // item's display name, not from the name used in the prefs.
  EXPECT_EQ(bought["model"]["ShopEnterSource"], "prop_Lighting Bomb");
  EXPECT_EQ(Text(bought, std::string(kBegin) + "thunder toggle/unlocked layout/count"), "3");
  ASSERT_EQ(Analytics("consume_coin").size(), 1u);
  EXPECT_EQ(Analytics("consume_coin")[0]["product_type"], "Lighting Bomb");

  const Json playing = Read("playing.json");
  EXPECT_EQ(playing["window"], "game window");
  EXPECT_EQ(playing["prefs"]["prop_countThunder"], 2);
}

TEST_F(WonRoadTest, ShortOfCoinsThePurchaseOpensTheShopAndComesBackFromIt) {
  // 500 coins are too few for the offer, so its purchase button leads on to the shop.
  WritePrefs({{"level_idx", 30}, {"coins_count", 500}});
  const std::string item = "popups/purchase item pop/panel/";
  const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                      {{"t", 2}, {"click", std::string(kBegin) + "pixie toggle"}},
                      {{"t", 3}, {"click", item + "purchase button"}},
                      {{"t", 4}, {"dump", Path("shop.json")}},
                      {{"t", 4}, {"click", "popups/game shop pop/panel/return button"}},
                      {{"t", 5}, {"dump", Path("offer.json")}},
                      {{"t", 5}, {"click", item + "close button"}},
                      {{"t", 6}, {"dump", Path("back.json")}}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json shop = Read("shop.json");
  EXPECT_EQ(shop["popups"], Json::array({"game shop pop"}));
  // Three popups deep with only the top one visible. Each return or close takes one off, down to
  // the begin popup.
  EXPECT_EQ(shop["popupCache"], Json::array({"game begin pop", "purchase item pop", "game shop pop"}));
  EXPECT_EQ(shop["prefs"]["coins_count"], 500);
  EXPECT_EQ(shop["model"]["ShopEnterSource"], "prop_Elves");

  const Json offer = Read("offer.json");
  EXPECT_EQ(offer["popups"], Json::array({"purchase item pop"}));
  // The offer comes back for the same booster, so the item it was opened for has outlived the
  // visit to the shop.
  EXPECT_EQ(Text(offer, item + "title"), "Elves");

  const Json back = Read("back.json");
  EXPECT_EQ(back["popups"], Json::array({"game begin pop"}));
  EXPECT_EQ(back["model"]["SelectedPropMask"], 0);
  EXPECT_EQ(Text(back, std::string(kBegin) + "pixie toggle/unlocked layout/count"), "0");
  // The failed try is reported once; returning from the shop does not repeat the purchase.
  ASSERT_EQ(Analytics("store_purchase_click").size(), 1u);
  EXPECT_EQ(Analytics("store_purchase_click")[0]["result"], "fail");
}

TEST_F(WonRoadTest, AnUnlimitedPixieIsChosenUntappableAndNotSpent) {
  const std::string pixie = std::string(kBegin) + "pixie toggle";
  struct Case {
    const char* name;
    long long secondsLeft;
  };
  // Ninety seconds outlast the run; three end while the popup is open.
  const Case cases[] = {{"running", 90}, {"ending while shown", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stamp is the moment the unlimited period ends, counted from the run's clock. The two
    // owned boosters show whether Play takes one of them.
    WritePrefs({{"level_idx", 30},
                {"prop_countPixie", 2},
                {"prop_time_stampPixie", std::to_string(kClock + c.secondsLeft)}});
    const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                        {{"t", 2}, {"dump", Path("shown.json")}},
                        {{"t", 6}, {"dump", Path("later.json")}},
                        {{"t", 6}, {"click", kBeginPlay}},
                        {{"t", 7}, {"dump", Path("playing.json")}}},
                       kClockArgs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json shown = Read("shown.json");
    // Chosen without any tap. At 2 seconds the period still runs in both cases, even in the one
    // with three seconds.
    EXPECT_EQ(shown["model"]["SelectedPropMask"], 1);
    EXPECT_EQ(Buttons(shown, pixie), std::vector<std::string>{});
    EXPECT_NE(Text(shown, pixie + "/unlocked layout/timer/time"), nullptr);

    const Json later = Read("later.json");
    EXPECT_EQ(later["model"]["SelectedPropMask"], 1);  // kept when the period ends
    // 6 is the time of this dump: 90 seconds are still running, 3 have run out. Once over, the
    // toggle can be tapped again and shows the owned count in place of the timer.
    if (c.secondsLeft > 6) {
      EXPECT_EQ(Buttons(later, pixie), std::vector<std::string>{});
    } else {
      EXPECT_EQ(Buttons(later, pixie), std::vector<std::string>{pixie});
      EXPECT_EQ(Text(later, pixie + "/unlocked layout/count"), "2");
      EXPECT_EQ(Text(later, pixie + "/unlocked layout/timer/time"), nullptr);
    }

    const Json playing = Read("playing.json");
    EXPECT_EQ(playing["window"], "game window");
    // Under a running period Play spends nothing and 2 remain. After it has ended the kept choice
    // is an ordinary one, so Play takes one and leaves 1.
    EXPECT_EQ(playing["prefs"]["prop_countPixie"], c.secondsLeft > 6 ? 2 : 1);
  }
}

TEST_F(WonRoadTest, PlayWithoutALifeAsksForOneAndUnlimitedLivesSpendNone) {
  struct Case {
    const char* name;
    Json prefs;
    const char* opened;  // what Play brings up
    int livesAfter;
  };
  const Case cases[] = {
      {"no life left", {{"life_count", 0}, {"life_timer_start_stamp", std::to_string(kClock)}}, "purchase life pop", 0},
      {"unlimited", {{"life_count", -1}, {"life_timer_infinity_stamp", std::to_string(kClock + 3600)}},
       "game target pop", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json prefs = c.prefs;
    prefs["level_idx"] = 30;
    WritePrefs(prefs);
    const auto r = Run({{{"t", 0}, {"click", kHomePlay}},
                        {{"t", 2}, {"click", kBeginPlay}},
                        {{"t", 3}, {"dump", Path("after.json")}}},
                       kClockArgs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json after = Read("after.json");
    // Play either starts the level or asks for a life; the one visible popup tells which way it
    // went.
    EXPECT_EQ(after["popups"], Json::array({c.opened}));
    EXPECT_EQ(after["lives"]["count"], c.livesAfter);
    const bool started = std::string(c.opened) == "game target pop";
    EXPECT_EQ(after["window"], started ? "game window" : "main window");
    // With no life the player stays at home and the begin popup waits under the offer. Once the
    // level starts, this stack is not compared.
    if (!started) {
      EXPECT_EQ(after["popupCache"], Json::array({"game begin pop", "purchase life pop"}));
    }
  }
}

} // namespace
} // namespace road
