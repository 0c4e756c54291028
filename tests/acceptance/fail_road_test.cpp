// A level whose moves run out, from home: the revive offers, the shop they lead to when coins
// are short, and the retry after a refusal, as a returning player meets them.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

// Plays a level from home until its single move is spent, then follows the player through paying,
// watching an advert, visiting the shop or giving up. Prepare lays down the store and the level,
// ToFirstOffer supplies the common opening of the script, and Join appends what a test adds. After
// Run, the dumps show popups, model and events at chosen moments, and the analytics file shows
// what was reported. The dump times rest on how long popups and boosters take to play, so a change
// in those timings can make a dump catch the wrong moment.
constexpr const char* kFirstBuy = "popups/game fail first pop/panel/purchase button";
constexpr const char* kFirstAdvert = "popups/game fail first pop/panel/reward button";
constexpr const char* kFirstClose = "popups/game fail first pop/panel/close button";
constexpr const char* kLaterBuy = "popups/game fail after pop/panel/purchase button";
constexpr const char* kLaterClose = "popups/game fail after pop/panel/close button";
constexpr const char* kShopReturn = "popups/game shop pop/panel/return button";
constexpr const char* kRetryPlay = "popups/game retry pop/panel/play button";

// Level 6: no guide comes before it.
constexpr int kLevel = 5;
// With seed 5 the first offer is up at 3.9 s and takes presses from 4.15 s.
constexpr double kFirstOffer = 4.5;

// Lines with the same t run in the order they are listed. A dump, a click and another dump at one
// time therefore show the state before and after the press.
Json Click(double t, const char* path) { return {{"t", t}, {"click", path}}; }
Json Dump(double t, const std::string& file) { return {{"t", t}, {"dump", file}}; }
// Decides how an advert ends, so it has to be listed before the click that starts one: "complete"
// earns the reward and "close" does not.
Json Advert(double t, const char* ending) { return {{"t", t}, {"advert", ending}}; }

class FailRoadTest : public RoadTest {
 protected:
  // A store on level 6, laid over with one move that wins nothing.
  void Prepare(const Json& prefs = Json::object()) const {
    // The caller's keys are laid over these, so a test could also replace level_idx. A key that is
    // not given is left to the game's own default, such as the 2000 coins seen in the first offer
    // test.
    Json keys = {{"level_idx", kLevel}};
    for (const auto& [key, value] : prefs.items()) keys[key] = value;
    WritePrefs(keys);
    WriteLevel(kLevel, NoWin(1));
  }

  // Home's Play to the only move spent; the first offer follows by itself.
  static std::vector<Json> ToFirstOffer() {
    // The zero times don't mean that everything happens at once: the lines are taken in order, and
    // a press waits until its popup accepts it. The shot spends the single move that Prepare gives
    // the level.
    return {Click(0, kHomePlay), Click(0, kBeginPlay), Click(0, kBannerPlay),
            {{"t", 0}, {"shoot", {{"row", 0}, {"col", 5}}}}};
  }

  // Five shots from t on that win nothing: the five moves of a revive.
  static std::vector<Json> SpendFive(double t) {
    std::vector<Json> lines;
    // The targets are columns 1, 3, 5, 7 and 9 of one row, so no two of them are neighbours. The
    // five share one t and are played one after another.
    for (int col : {1, 3, 7, 9, 5}) lines.push_back({{"t", t}, {"shoot", {{"row", 1}, {"col", col}}}});
    return lines;
  }

  // Joins the parts as given and does not sort by t, so the caller has to list them in the order
  // they are to run.
  static std::vector<Json> Join(std::vector<std::vector<Json>> parts) {
    std::vector<Json> lines;
    for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
  }

  // The texts shown under an object path.
  static std::vector<std::string> TextsUnder(const Json& dump, const std::string& prefix) {
    std::vector<std::string> texts;
    for (const Json& text : dump["texts"]) {
      // A plain text prefix: with a trailing slash it matches what lies below an object, and
      // without one it also matches the object itself, as the retry popup's title check needs.
      if (text["path"].get<std::string>().starts_with(prefix)) texts.push_back(text["text"]);
    }
    return texts;
  }

  static bool Interactable(const Json& dump, const std::string& path) {
    for (const Json& button : dump["buttons"]) {
      // A path that is not in the dump falls through to false, so a missing button and a disabled
      // one look the same to the caller.
      if (button["path"] == path) return button["interactable"];
    }
    return false;
  }

  // The analytics events of these names, in the order they were sent.
  std::vector<std::string> AnalyticsOrder(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    std::ifstream in(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      // Parsing with exceptions off turns a broken or blank line into a discarded value. That is
      // not an object, so the line is skipped and does not abort the test. If the file is absent
      // the loop never runs and the result is empty.
      const Json entry = Json::parse(line, nullptr, false);
      if (!entry.is_object()) continue;
      const std::string event = entry.value("event", "");
      if (std::find(names.begin(), names.end(), event) != names.end()) found.push_back(event);
    }
    return found;
  }

  static bool LogHas(const Json& dump, const std::string& line) {
    // Compares the whole log line, prefix such as "[info]" included; part of a line does not
    // match.
    return std::find(dump["log"].begin(), dump["log"].end(), line) != dump["log"].end();
  }

  // For table cases run in one test: a data folder as new.
  void ClearData() const {
    // Cases in a loop share one folder, and the analytics file lies in it, so without this a case
    // would also count the events of those before it. Call it before Prepare, since whatever is
    // already under data is lost.
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
  }
};

// --- The first offer ---

TEST_F(FailRoadTest, TheFirstOfferPaysFiveMovesForNineHundredCoinsAndPlayGoesOn) {
  Prepare();
  const auto r = Run(Join({ToFirstOffer(),
                           {Dump(kFirstOffer, Path("offer.json")), Click(kFirstOffer, kFirstBuy),
                            Dump(kFirstOffer, Path("revived.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json offer = Read("offer.json");
  EXPECT_EQ(offer["popups"], Json::array({"game fail first pop"}));
  EXPECT_EQ(offer["popupCache"], Json::array({"game fail first pop"}));
  // State 3 with no moves left is the failed game held open while the offer waits for an answer;
  // the purchase below brings it back to 0.
  EXPECT_EQ(offer["gameState"], 3);
  EXPECT_EQ(offer["steps"]["surplus"], 0);
  EXPECT_EQ(offer["prefs"]["coins_count"], 2000);
  // The source is already set while the offer is up, before any shop has opened.
  EXPECT_EQ(offer["model"]["ShopEnterSource"], "revive");
  EXPECT_EQ(Opened(offer), (std::vector<std::string>{"game begin pop", "game target pop", "game over banner",
                                                     "game fail first pop"}));
  EXPECT_EQ(TextsUnder(offer, "popups/game fail first pop/panel/offer/"), (std::vector<std::string>{"+5"}));
  EXPECT_EQ(TextsUnder(offer, "popups/game fail first pop/panel/purchase button/"),
            (std::vector<std::string>{"900"}));

  const Json revived = Read("revived.json");
  // 2000 coins less the price of 900.
  EXPECT_EQ(revived["prefs"]["coins_count"], 1100);
  // The bought moves go to the surplus alone: total keeps the level's own single move, so surplus
  // may be larger than total.
  EXPECT_EQ(revived["steps"], (Json{{"total", 1}, {"surplus", 5}}));
  EXPECT_EQ(revived["gameState"], 0);
  EXPECT_EQ(revived["model"]["ReviveTimesThisGame"], 1);
  EXPECT_EQ(revived["popupCache"], Json::array());
  EXPECT_EQ(revived["lives"]["count"], 4) << "a revive spends no life";
  EXPECT_TRUE(Events(revived, "end").empty());
  // The first check covers the order, the press before the payment; the two after it cover what
  // each event carries.
  EXPECT_EQ(AnalyticsOrder({"game_revive_button_click", "consume_coin"}),
            (std::vector<std::string>{"game_revive_button_click", "consume_coin"}));
  EXPECT_EQ(Analytics("game_revive_button_click"), (std::vector<Json>{{{"stage", "6"}, {"result", "success"}}}));
  EXPECT_EQ(Analytics("consume_coin"), (std::vector<Json>{{{"coin_num", 900}, {"product_type", "game_revive"}}}));
}

TEST_F(FailRoadTest, TheFirstOfferGivesMoreMovesAfterMoreAttemptsAtTheLevel) {
  struct Case {
    int attemptsBefore;  // "start_times_this_level" as saved; this attempt is one more
    int steps;
  };
  // The saved count goes up by one when the level starts, so these are attempts 1, 5, 6 and 13,
  // giving 5, 10, 15 and 30 moves. The price stays at 900 in each case, which leaves 1100 of 2000
  // coins.
  for (const Case& c : {Case{0, 5}, Case{4, 10}, Case{5, 15}, Case{12, 30}}) {
    SCOPED_TRACE(c.attemptsBefore);
    ClearData();
    Prepare({{"start_times_this_level", c.attemptsBefore}});
    const auto r = Run(Join({ToFirstOffer(),
                             {Dump(kFirstOffer, Path("offer.json")), Click(kFirstOffer, kFirstBuy),
                              Dump(kFirstOffer, Path("revived.json"))}}));
    // ASSERT leaves the whole test, so after a failed run the remaining cases are not tried.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json offer = Read("offer.json");
    EXPECT_EQ(offer["model"]["StartTimesThisLevel"], c.attemptsBefore + 1);
    std::string steps(1, '+');  // not "+" + to_string: g++ 12 warns falsely (-Wrestrict) on that
    steps += std::to_string(c.steps);
    EXPECT_EQ(TextsUnder(offer, "popups/game fail first pop/panel/offer/"), (std::vector<std::string>{steps}));
    EXPECT_EQ(TextsUnder(offer, "popups/game fail first pop/panel/purchase button/"),
              (std::vector<std::string>{"900"}));
    const Json revived = Read("revived.json");
    EXPECT_EQ(revived["steps"]["surplus"], c.steps);
    EXPECT_EQ(revived["prefs"]["coins_count"], 1100);
  }
}

TEST_F(FailRoadTest, AWatchedAdvertRevivesWithoutCoins) {
  Prepare();
  // The dump comes half a second after the press and not at the same time as with coins, because
  // the moves are granted only once the advert has been watched.
  const auto r = Run(Join({ToFirstOffer(),
                           {Advert(kFirstOffer, "complete"), Click(kFirstOffer, kFirstAdvert),
                            Dump(kFirstOffer + 0.5, Path("revived.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json revived = Read("revived.json");
  EXPECT_EQ(revived["steps"]["surplus"], 5);
  EXPECT_EQ(revived["gameState"], 0);
  EXPECT_EQ(revived["popups"], Json::array());
  EXPECT_EQ(revived["prefs"]["coins_count"], 2000);
  EXPECT_EQ(revived["model"]["ReviveTimesThisGame"], 1);
  EXPECT_EQ(revived["model"]["DailyRewardReviveTimes"], 1);
  const auto adverts = Events(revived, "advert");
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0]["placement"], "game_revive");
  EXPECT_EQ(adverts[0]["earned"], true);
  EXPECT_EQ(Analytics("game_reivevideo_button_click"), (std::vector<Json>{{{"stage", "6"}, {"count", 1}}}));
  EXPECT_TRUE(Analytics("consume_coin").empty());
  // This event belongs to the coins button, so an advert revive must not send it, just as it must
  // not report coins spent.
  EXPECT_TRUE(Analytics("game_revive_button_click").empty());
}

TEST_F(FailRoadTest, AnAdvertClosedEarlyChangesNothingAndTheOfferWorksAgain) {
  Prepare();
  const double again = kFirstOffer + 1.0;
  // closed.json is dumped before the second Advert line, so it shows the offer after the early
  // close and before anything else is pressed.
  const auto r = Run(Join({ToFirstOffer(),
                           {Advert(kFirstOffer, "close"), Click(kFirstOffer, kFirstAdvert),
                            Dump(again, Path("closed.json")), Advert(again, "complete"), Click(again, kFirstAdvert),
                            Dump(again + 0.5, Path("revived.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json closed = Read("closed.json");
  EXPECT_EQ(closed["popups"], Json::array({"game fail first pop"}));
  EXPECT_EQ(closed["gameState"], 3);
  EXPECT_EQ(closed["steps"]["surplus"], 0);
  EXPECT_EQ(closed["prefs"]["coins_count"], 2000);
  EXPECT_EQ(closed["model"]["ReviveTimesThisGame"], 0);
  EXPECT_TRUE(Events(closed, "end").empty());
  // A press takes the offer out of action, so an advert that earned nothing has to hand back all
  // three buttons, or the player would be stuck.
  for (const char* button : {kFirstBuy, kFirstAdvert, kFirstClose}) EXPECT_TRUE(Interactable(closed, button)) << button;
  ASSERT_EQ(Events(closed, "advert").size(), 1u);
  EXPECT_EQ(Events(closed, "advert")[0]["earned"], false);

  const Json revived = Read("revived.json");
  EXPECT_EQ(revived["steps"]["surplus"], 5);
  EXPECT_EQ(revived["gameState"], 0);
  EXPECT_EQ(Events(revived, "advert").size(), 2u);
  // Two adverts were shown but a single event was sent, with count 1: an advert closed early is
  // not reported and does not raise the count.
  EXPECT_EQ(Analytics("game_reivevideo_button_click"), (std::vector<Json>{{{"stage", "6"}, {"count", 1}}}));
}

// --- The later offers ---

TEST_F(FailRoadTest, LaterOffersInOneGameCostMoreAndAddBoostersFirstPixieThenCopter) {
  // Enough for three revives: 900 + 1900 + 2900 = 5700, which leaves 4300.
  Prepare({{"coins_count", 10000}});
  // The first of these shots waits for play to go on after the second revive's boosters.
  std::vector<Json> afterSecond = SpendFive(12);
  // Placed after the first shot, not before it. That shot waits until the boosters have played, so
  // the dump shows play going on again; listed first, it would be taken at 12 s whether or not
  // they had finished.
  afterSecond.insert(afterSecond.begin() + 1, Dump(12, Path("second playing.json")));
  // With seed 5 the second offer is up at 10.0 s and, after its boosters have played, the third
  // at 17.9 s.
  const auto r = Run(Join({ToFirstOffer(),
                           {Click(kFirstOffer, kFirstBuy), Dump(kFirstOffer, Path("first.json"))},
                           SpendFive(5),
                           {Dump(11, Path("second.json")), Click(11, kLaterBuy), Dump(11, Path("second paid.json"))},
                           afterSecond,
                           {Dump(18, Path("third.json")), Click(18, kLaterBuy), Dump(18, Path("third paid.json")),
                            Dump(21, Path("third playing.json"))}}),
                     {"--log"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json second = Read("second.json");
  EXPECT_EQ(second["popups"], Json::array({"game fail after pop"}));
  EXPECT_EQ(second["gameState"], 3);
  EXPECT_EQ(second["model"]["ReviveTimesThisGame"], 1);
  EXPECT_EQ(TextsUnder(second, "popups/game fail after pop/panel/purchase button/"),
            (std::vector<std::string>{"1900"}));
  // Two items: the moves, then Pixie; the three-item layout is hidden.
  EXPECT_EQ(TextsUnder(second, "popups/game fail after pop/panel/two items/item/"),
            (std::vector<std::string>{"+5", "x3"}));
  EXPECT_TRUE(TextsUnder(second, "popups/game fail after pop/panel/three items/").empty());
  // This run passes --log, and this is the one place where a log line is checked.
  EXPECT_TRUE(LogHas(second, "[info] gameCnt: 1 levelCnt: 0"));

  const Json secondPaid = Read("second paid.json");
  EXPECT_EQ(secondPaid["prefs"]["coins_count"], 10000 - 900 - 1900);
  // Five again, not ten: the moves of the first revive were all spent before this offer came up.
  EXPECT_EQ(secondPaid["steps"]["surplus"], 5);
  EXPECT_EQ(secondPaid["model"]["ReviveTimesThisGame"], 2);

  const Json third = Read("third.json");
  EXPECT_EQ(third["popups"], Json::array({"game fail after pop"}));
  EXPECT_EQ(TextsUnder(third, "popups/game fail after pop/panel/purchase button/"),
            (std::vector<std::string>{"2900"}));
  // Three items: the moves first, then Copter, then Pixie; the two-item layout is hidden.
  EXPECT_EQ(TextsUnder(third, "popups/game fail after pop/panel/three items/item/"),
            (std::vector<std::string>{"+5", "x2", "x3"}));
  EXPECT_TRUE(TextsUnder(third, "popups/game fail after pop/panel/two items/").empty());

  const Json thirdPaid = Read("third paid.json");
  EXPECT_EQ(thirdPaid["prefs"]["coins_count"], 10000 - 900 - 1900 - 2900);
  EXPECT_EQ(thirdPaid["steps"]["surplus"], 5);
  EXPECT_EQ(thirdPaid["model"]["ReviveTimesThisGame"], 3);
  EXPECT_TRUE(Events(thirdPaid, "end").empty());
  // Each failure shows the banner before its offer. "game use prop" follows the two later
  // purchases but not the first, which gives moves without boosters.
  EXPECT_EQ(Opened(thirdPaid), (std::vector<std::string>{"game begin pop", "game target pop", "game over banner",
                                                         "game fail first pop", "game over banner",
                                                         "game fail after pop", "game use prop", "game over banner",
                                                         "game fail after pop", "game use prop"}));

  // The boosters a later revive gives go on the board while "game use prop" plays, and play
  // goes on only at its exit; no count or selection changes.
  const Json secondPlaying = Read("second playing.json");
  const Json thirdPlaying = Read("third playing.json");
  // Both dumps were taken in the moment of payment, so the coins are gone and the moves are there
  // while play is still held.
  for (const Json* paid : {&secondPaid, &thirdPaid}) {
    EXPECT_EQ((*paid)["popups"], Json::array({"game use prop"}));
    EXPECT_NE((*paid)["gameState"], 0);
    EXPECT_EQ((*paid)["model"]["SelectedPropMask"], 0);
    for (const char* count : {"PropCntPixie", "PropCntThunder", "PropCntCopter"}) {
      // first.json dates from just after the first revive. Equal counts show that the boosters
      // given here neither enter the player's stock nor come out of it.
      EXPECT_EQ((*paid)["model"][count], Read("first.json")["model"][count]) << count;
    }
  }
  for (const Json* playing : {&secondPlaying, &thirdPlaying}) {
    EXPECT_EQ((*playing)["popups"], Json::array());
    EXPECT_EQ((*playing)["gameState"], 0);
  }
  // A dump holds the events of the whole run, so the third one also contains the second revive's
  // three replacements. Counting from the time of purchase leaves them out: of eight events, the
  // five after 18.0 s remain. Sorting makes the result independent of the order in which the
  // boosters land.
  auto replacedTypes = [](const Json& dump, double after) {
    std::vector<int> types;
    for (const Json& event : Events(dump, "replaced")) {
      if (event["t"].get<double>() > after) types.push_back(event["type"]);
    }
    std::sort(types.begin(), types.end());
    return types;
  };
  // Pixie 47 first; then Pixie and Copter 41.
  EXPECT_EQ(replacedTypes(secondPlaying, 11.0), (std::vector<int>{47, 47, 47}));
  EXPECT_EQ(replacedTypes(thirdPlaying, 18.0), (std::vector<int>{41, 41, 47, 47, 47}));

  EXPECT_EQ(Analytics("consume_coin"),
            (std::vector<Json>{{{"coin_num", 900}, {"product_type", "game_revive"}},
                               {{"coin_num", 1900}, {"product_type", "game_revive"}},
                               {{"coin_num", 2900}, {"product_type", "game_revive"}}}));
  // Parentheses build three equal entries from a count and a value, one for each paid revive.
  EXPECT_EQ(Analytics("game_revive_button_click"),
            (std::vector<Json>(3, {{"stage", "6"}, {"result", "success"}})));
}

// --- Refusal ---

TEST_F(FailRoadTest, GivingUpEndsTheLevelOnlyOnceTheRetryHasShownAndItsPlayStartsItAgain) {
  // A streak of 2 gives the test something to lose: it must still stand while the retry popup
  // opens and be 0 once the level has ended.
  Prepare({{"_winStreaklockFlag", 1}, {"win_streak", 2}});
  // The streak's boosters play first ("game use prop", 2.3 s): the offer takes presses from 6.4 s.
  constexpr double kStreakFirstOffer = 6.8;
  const double retry = kStreakFirstOffer + 1.0;
  const auto r = Run(Join({ToFirstOffer(),
                           {Click(kStreakFirstOffer, kFirstClose), Dump(kStreakFirstOffer, Path("closing.json")),
                            Dump(retry, Path("retry.json")), Click(retry, kRetryPlay),
                            Dump(retry + 1.0, Path("again.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // The retry popup is opening: the level is not ended yet and the streak stands.
  const Json closing = Read("closing.json");
  EXPECT_EQ(closing["popups"], Json::array({"game retry pop"}));
  EXPECT_EQ(closing["popupCache"], Json::array({"game retry pop"}));
  EXPECT_EQ(closing["gameState"], 3);
  EXPECT_EQ(closing["model"]["WinStreak"], 2);
  EXPECT_TRUE(Events(closing, "end").empty());

  const Json shown = Read("retry.json");
  EXPECT_EQ(shown["popups"], Json::array({"game retry pop"}));
  EXPECT_EQ(shown["model"]["WinStreak"], 0);
  EXPECT_EQ(shown["prefs"]["win_streak"], 0);
  // The state is -1 once the level has ended, where it was still 3 while the retry popup was
  // opening.
  EXPECT_EQ(shown["gameState"], -1);
  const auto ends = Events(shown, "end");
  ASSERT_EQ(ends.size(), 1u);
  const auto opened = Events(shown, "popup");
  // back() on an empty list is undefined, so the test has to stop here if no popup was recorded.
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back()["popup"], "game retry pop");
  // Strictly later: the level must not end in the same moment as the retry popup starts to open.
  EXPECT_GT(ends[0]["t"].get<double>(), opened.back()["t"].get<double>());
  EXPECT_EQ(TextsUnder(shown, "popups/game retry pop/panel/title"), (std::vector<std::string>{"Level 6"}));
  const auto finished = Analytics("game_finish");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["result"], "fail");

  const Json again = Read("again.json");
  EXPECT_EQ(Events(again, "begin").size(), 2u);
  EXPECT_EQ(Events(again, "end").size(), 1u);
  // The new attempt takes a life: 4 were left after the first start, and 3 after this one.
  EXPECT_EQ(again["lives"]["count"], 3);
  EXPECT_EQ(again["model"]["StartTimesThisLevel"], 2);
  EXPECT_EQ(again["model"]["ReviveTimesThisGame"], 0);
  // The level is loaded afresh with its single move, and nothing carries over from the failed
  // attempt.
  EXPECT_EQ(again["steps"], (Json{{"total", 1}, {"surplus", 1}}));
  EXPECT_EQ(again["popups"], Json::array({"game target pop"}));
  EXPECT_EQ(again["window"], "game window");
}

TEST_F(FailRoadTest, GivingUpAndRetryingAtOncePlaysTheNewAttempt) {
  Prepare();
  // Both presses as soon as each popup takes one: the retry's Play waits out its pop-in, so the
  // level the refusal ends is the old attempt, never the new one.
  const auto r = Run(Join({ToFirstOffer(),
                           {Click(0, kFirstClose), Click(0, kRetryPlay), Click(0, kBannerPlay),
                            Dump(0, Path("banner.json")), Dump(7, Path("playing.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json playing = Read("playing.json");
  // Keeps the begin and end events in the order they happened. If the refusal ended the level too
  // late, the list would read begin, begin, end, and the new attempt would be the one cut off.
  std::vector<std::string> road;
  for (const Json& event : playing["events"]) {
    if (event["name"] == "begin" || event["name"] == "end") road.push_back(event["name"]);
  }
  EXPECT_EQ(road, (std::vector<std::string>{"begin", "end", "begin"}));
  EXPECT_EQ(playing["gameState"], 0);
  EXPECT_EQ(playing["steps"]["surplus"], 1);
  // The board has as many bubbles at 7 s as it had while the banner was up, so ending the old
  // attempt did not clear the new one's board. The check after it rules out two empty boards
  // passing as equal.
  EXPECT_EQ(playing["board"].size(), Read("banner.json")["board"].size());
  EXPECT_FALSE(playing["board"].empty());
}

// --- Short of coins ---

TEST_F(FailRoadTest, ShortOfCoinsTheShopOpensAndClosingItBringsBackAWorkingOffer) {
  // 500 coins don't cover the 900 of the first offer, so the press on the coins button leads to
  // the shop.
  Prepare({{"coins_count", 500}});
  const auto r = Run(Join({ToFirstOffer(),
                           {Click(kFirstOffer, kFirstBuy), Dump(kFirstOffer, Path("shop.json")),
                            Click(kFirstOffer, kShopReturn), Dump(kFirstOffer + 1.0, Path("back.json")),
                            // The coins button takes a press again: the shop once more.
                            Click(kFirstOffer + 1.0, kFirstBuy), Dump(kFirstOffer + 1.0, Path("shop again.json")),
                            Click(kFirstOffer + 1.0, kShopReturn), Advert(kFirstOffer + 1.0, "complete"),
                            Click(kFirstOffer + 1.0, kFirstAdvert), Dump(kFirstOffer + 3.0, Path("revived.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json shop = Read("shop.json");
  EXPECT_EQ(shop["popups"], Json::array({"game shop pop"}));
  // popups names what is on screen, while popupCache also keeps the offer waiting under the shop.
  // Closing the shop takes the top entry off and shows the offer again.
  EXPECT_EQ(shop["popupCache"], Json::array({"game fail first pop", "game shop pop"}));
  EXPECT_EQ(shop["prefs"]["coins_count"], 500);
  EXPECT_EQ(shop["model"]["ShopEnterSource"], "revive");
  EXPECT_EQ(shop["gameState"], 3);

  const Json back = Read("back.json");
  EXPECT_EQ(back["popups"], Json::array({"game fail first pop"}));
  EXPECT_EQ(back["popupCache"], Json::array({"game fail first pop"}));
  EXPECT_EQ(TextsUnder(back, "popups/game fail first pop/panel/offer/"), (std::vector<std::string>{"+5"}));
  EXPECT_EQ(TextsUnder(back, "popups/game fail first pop/panel/purchase button/"),
            (std::vector<std::string>{"900"}));
  // The coins button was already pressed once in this game. Coming back from the shop has to make
  // it and the other two pressable again.
  for (const char* button : {kFirstBuy, kFirstAdvert, kFirstClose}) EXPECT_TRUE(Interactable(back, button)) << button;

  EXPECT_EQ(Read("shop again.json")["popups"], Json::array({"game shop pop"}));

  const Json revived = Read("revived.json");
  EXPECT_EQ(revived["steps"]["surplus"], 5);
  EXPECT_EQ(revived["gameState"], 0);
  EXPECT_EQ(revived["popupCache"], Json::array());
  // Still 500: nothing was bought on either visit to the shop, and the advert paid for the revive.
  EXPECT_EQ(revived["prefs"]["coins_count"], 500);
  // The offer is listed three times because each return from the shop opens it anew.
  EXPECT_EQ(Opened(revived), (std::vector<std::string>{"game begin pop", "game target pop", "game over banner",
                                                       "game fail first pop", "game shop pop", "game fail first pop",
                                                       "game shop pop", "game fail first pop"}));
  // Two refused purchases, one for each press on the coins button. The revive itself came from the
  // advert and is not counted here.
  EXPECT_EQ(Analytics("game_revive_button_click"), (std::vector<Json>(2, {{"stage", "6"}, {"result", "fail"}})));
  EXPECT_EQ(Analytics("game_shop_page_show"), (std::vector<Json>(2, {{"origin", "revive"}})));
  EXPECT_TRUE(Analytics("consume_coin").empty());
}

// --- One press per show ---

TEST_F(FailRoadTest, APressTwiceInOneFrameActsOnce) {
  // The fields from coins on are the values expected at the end of the run, not settings for it.
  struct Case {
    const char* name;
    const char* button;
    bool later;          // on the second failure's offer
    bool secondRefused;  // the offer is gone, so the second click finds no button
    int coins;
    int surplus;  // after a refusal, the retry's level loaded afresh
    int revives;  // counted this game; the level's end zeroes it
    // Counts the payments of the whole run, so a later case includes the first revive it had to
    // buy: "later coins" has 2 and "later close" has 1.
    std::size_t paid;
    // Also the number of retry popups expected, since giving up shows one and ends the level once.
    std::size_t ends;
  };
  constexpr int kStart = 10000;
  // The advert case is the one whose second press still finds its button, so the press itself has
  // to be ignored. It sets no ending for the advert, which then pays out as if watched to the end.
  // "later coins" ends with 10000 - 900 - 1900 = 7200.
  for (const Case& c : {Case{"first coins", kFirstBuy, false, true, kStart - 900, 5, 1, 1, 0},
                        Case{"first advert", kFirstAdvert, false, false, kStart, 5, 1, 0, 0},
                        Case{"first close", kFirstClose, false, true, kStart, 1, 0, 0, 1},
                        Case{"later coins", kLaterBuy, true, true, kStart - 900 - 1900, 5, 2, 2, 0},
                        Case{"later close", kLaterClose, true, true, kStart - 900, 1, 0, 1, 1}}) {
    SCOPED_TRACE(c.name);
    ClearData();
    Prepare({{"coins_count", kStart}});
    std::vector<Json> lines = ToFirstOffer();
    double at = kFirstOffer;
    // A later offer needs a first revive and its five moves spent. The second offer is up at 10.0
    // s, so the presses under test move to 11.
    if (c.later) {
      lines.push_back(Click(kFirstOffer, kFirstBuy));
      for (Json& shot : SpendFive(5)) lines.push_back(shot);
      at = 11;
    }
    // Equal times put both presses in one frame, before the offer has had time to go away.
    lines.push_back(Click(at, c.button));
    lines.push_back(Click(at, c.button));
    lines.push_back(Dump(at + 1, Path("end.json")));
    const auto r = Run(lines);
    if (c.secondRefused) {
      // A refused click gives exit code 3 but does not stop the script: the dump one second later
      // is still written, so the checks below hold for these cases too.
      EXPECT_EQ(r.exitCode, 3);
      EXPECT_NE(r.err.find(std::string("no interactable button at \"") + c.button + "\""), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    const Json end = Read("end.json");
    EXPECT_EQ(end["prefs"]["coins_count"], c.coins);
    EXPECT_EQ(end["steps"]["surplus"], c.surplus);
    EXPECT_EQ(end["model"]["ReviveTimesThisGame"], c.revives);
    EXPECT_EQ(Events(end, "end").size(), c.ends);
    const auto opened = Opened(end);
    // std::count returns a signed number, so the unsigned ends is converted to keep the comparison
    // between like types.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "game retry pop"), static_cast<long>(c.ends));
    // Compares pointers, not text. This works because the table and this line use the same
    // constant; a path spelled out again as a literal might not compare equal.
    const std::size_t adverts = c.button == kFirstAdvert ? 1 : 0;
    EXPECT_EQ(Events(end, "advert").size(), adverts);
    EXPECT_EQ(Analytics("game_reivevideo_button_click").size(), adverts);
    EXPECT_EQ(Analytics("consume_coin").size(), c.paid);
  }
}

} // namespace
} // namespace road
