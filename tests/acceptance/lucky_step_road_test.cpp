// A level down to its last moves: the lucky step offer, three more moves for an advert, taken
// once per level and only while the day has some left.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

// Spends one of a level's five moves, which brings up the lucky step entry, then takes, refuses or
// closes the offer and reads the result from the game's dumps. An earned advert must change three
// things together: the moves left, the day's remaining count and the level's own flag. The store
// outlives a run within a test, so a second Run without another Prepare continues from what the
// first one saved.
constexpr const char* kEntry = "windows/game window/lucky step entry";
constexpr const char* kReward = "popups/lucky step pop/panel/reward button";
constexpr const char* kClose = "popups/lucky step pop/panel/close button";
constexpr const char* kPop = "lucky step pop";

// Level 6: no guide comes before it.
constexpr int kLevel = 5;

Json Click(double t, const char* path) { return {{"t", t}, {"click", path}}; }
Json Dump(double t, const std::string& file) { return {{"t", t}, {"dump", file}}; }
// Sets how later adverts end, so it must stand before the press that starts one: "close" leaves
// the advert unearned, "complete" earns it. Without such a line the advert is earned, as the first
// test relies on.
Json Advert(double t, const char* ending) { return {{"t", t}, {"advert", ending}}; }

class LuckyStepRoadTest : public RoadTest {
 protected:
  // The given keys are laid over the level index, so a test names only what differs from a plain
  // store.
  void Prepare(const Json& prefs = Json::object()) const {
    Json keys = {{"level_idx", kLevel}};
    for (const auto& [key, value] : prefs.items()) keys[key] = value;
    WritePrefs(keys);
    WriteLevel(kLevel, NoWin(5));
  }

  // Home's Play to one move spent of five: four are left.
  static std::vector<Json> ToFourMoves() {
    return {Click(0, kHomePlay), Click(0, kBeginPlay), Click(0, kBannerPlay),
            {{"t", 0}, {"shoot", {{"row", 1}, {"col", 1}}}}};
  }

  // Keeps the parts in the order given, which is also the order the script runs in.
  static std::vector<Json> Join(std::vector<std::vector<Json>> parts) {
    std::vector<Json> lines;
    for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
  }

  // The entry belongs to the game window and not to a popup, so it is looked for among the dump's
  // buttons by its exact path.
  static bool Shown(const Json& dump, const std::string& path) {
    return std::any_of(dump["buttons"].begin(), dump["buttons"].end(),
                       [&](const Json& button) { return button["path"] == path; });
  }

  static std::vector<Json> Adverts(const Json& dump) { return Events(dump, "advert"); }
};

TEST_F(LuckyStepRoadTest, AnEarnedAdvertGivesThreeMovesOnceAndTheLevelNeverOffersItAgain) {
  Prepare();
  auto r = Run(Join({ToFourMoves(),
                     {Dump(4.0, Path("offer.json")), Click(4.0, kEntry), Dump(4.0, Path("popup.json")),
                      Click(4.0, kReward), Dump(5.0, Path("taken.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json offer = Read("offer.json");
  EXPECT_EQ(offer["steps"]["surplus"], 4);
  EXPECT_TRUE(Shown(offer, kEntry));
  // Nothing was saved for the day, so the count starts at 5.
  EXPECT_EQ(offer["model"]["LuckySetpDailyTimes"], 5);

  const Json popup = Read("popup.json");
  EXPECT_EQ(popup["popups"], Json::array({kPop}));
  EXPECT_EQ(popup["popupCache"], Json::array()) << "opened outside the cache";
  EXPECT_EQ(popup["gameState"], 0);

  const Json taken = Read("taken.json");
  // Four moves left plus three make 7, and the day's count goes from 5 to 4.
  EXPECT_EQ(taken["steps"]["surplus"], 7);
  EXPECT_EQ(taken["model"]["LuckySetpDailyTimes"], 4);
  EXPECT_EQ(taken["model"]["LuckyStepFlag"], 1);
  EXPECT_EQ(taken["popups"], Json::array());
  EXPECT_FALSE(Shown(taken, kEntry));
  ASSERT_EQ(Adverts(taken).size(), 1u);
  EXPECT_EQ(Adverts(taken)[0]["placement"], "game_step");
  EXPECT_EQ(Adverts(taken)[0]["earned"], true);

  // The same level again, from the store the first run left: no offer at five moves or four.
  const std::vector<Json> replay = {Click(0, kHomePlay), Click(0, kBeginPlay), Click(0, kBannerPlay),
                                    {{"t", 0}, {"shoot", {{"row", 1}, {"col", 1}}}},
                                    Dump(4.0, Path("replay.json"))};
  // No Prepare in between: it would write the store anew and lose the flag under test.
  r = Run(replay);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json again = Read("replay.json");
  EXPECT_EQ(again["steps"]["surplus"], 4);
  EXPECT_FALSE(Shown(again, kEntry));
  // Four moves are left, as when the offer came up before, and the day still has 4 to give, so the
  // missing entry can only come from the level having used its offer.
  EXPECT_EQ(again["prefs"]["lucky_step_daily_limit"], 4);
}

TEST_F(LuckyStepRoadTest, NoLuckyStepsLeftForTheDayShowsNoEntry) {
  // The day's next reset lies far ahead, so the saved count stands.
  Prepare({{"lucky_step_daily_limit", 0}, {"tmr_time_stamp", "4102444800"}});
  const auto r = Run(Join({ToFourMoves(), {Dump(4.0, Path("offer.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json offer = Read("offer.json");
  EXPECT_EQ(offer["steps"]["surplus"], 4);
  // Four moves bring up the entry in the other tests; here the saved count of 0 holds it back.
  EXPECT_FALSE(Shown(offer, kEntry));
}

TEST_F(LuckyStepRoadTest, AnAdvertEndedEarlyLeavesTheOfferOpenAndASecondTryPaysOnce) {
  Prepare();
  // An advert closed early re-arms the button; the earned one after it pays once, with a
  // second press queued behind it.
  const auto r = Run(Join({ToFourMoves(),
                           {Click(4.0, kEntry), Advert(4.0, "close"), Click(4.0, kReward), Click(4.0, kReward),
                            Dump(5.0, Path("closed.json")), Advert(5.0, "complete"), Click(5.0, kReward),
                            Click(5.0, kReward), Dump(6.0, Path("taken.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json closed = Read("closed.json");
  EXPECT_EQ(closed["steps"]["surplus"], 4);
  EXPECT_EQ(closed["popups"], Json::array({kPop}));
  // An unearned advert costs nothing: the moves, the day's count and the open popup all stay as
  // they were.
  EXPECT_EQ(closed["model"]["LuckySetpDailyTimes"], 5);
  ASSERT_EQ(Adverts(closed).size(), 1u);
  EXPECT_EQ(Adverts(closed)[0]["earned"], false);

  const Json taken = Read("taken.json");
  // 7 and not 10: the extra press adds no second reward, and the day's count drops by one only.
  EXPECT_EQ(taken["steps"]["surplus"], 7);
  EXPECT_EQ(taken["model"]["LuckySetpDailyTimes"], 4);
  EXPECT_EQ(Adverts(taken).size(), 2u);
  EXPECT_EQ(taken["popups"], Json::array());
}

TEST_F(LuckyStepRoadTest, CloseLeavesTheOfferForLater) {
  Prepare();
  const auto r = Run(Join({ToFourMoves(), {Click(4.0, kEntry), Click(4.0, kClose), Dump(5.0, Path("closed.json"))}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json closed = Read("closed.json");
  EXPECT_EQ(closed["popups"], Json::array());
  EXPECT_EQ(closed["steps"]["surplus"], 4);
  // Closing without an advert does not use up the level's offer, so the entry is still there at
  // four moves.
  EXPECT_TRUE(Shown(closed, kEntry));
  EXPECT_TRUE(Adverts(closed).empty());
}

} // namespace
} // namespace road
