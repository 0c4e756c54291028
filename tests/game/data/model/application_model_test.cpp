/*
 * Exercises the static game model against a real preference store held in a temporary JSON file,
 * under a clock and time zone the tests control. A typical test writes through a setter, looks at
 * the raw store for the exact key and value, then restarts, which drops the caches, so that the
 * next read has to come from the file. Handlers connected to the model's events record when a
 * change is announced relative to the cache and the save. The model is process-wide state, so the
 * fixture resets it around each test, and the colour tests that use no fixture reset it themselves
 * where they need to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/time/clock.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/temp_path.hpp"
#include "tests/support/wall_clock_fixture.hpp"

namespace {

using engine::PlayerPrefs;
using Test_Version::_ApplicationModel;
using Test_Version::BubbleColor;
using Test_Version::PropType;
using Model = _ApplicationModel;

constexpr std::int64_t kDay = 86400;
// 2026-03-10 00:00 counted from 1970 (a wall-clock midnight in any zone).
constexpr std::int64_t kMidnightWall = 20522 * kDay;
// Noon, so a test can move the clock by a few hours either way without crossing midnight and
// changing the day.
constexpr std::int64_t kNow = kMidnightWall + 12 * 3600;

// A fresh process on a store kept in a file, so a test can restart and reload it.
class ModelTest : public WallClockFixture {
 protected:
  // The order matters: statics are reset first, then the clock and zone are fixed, and the store
  // is opened last. Removing the file before opening it keeps data left by an interrupted run out
  // of the test.
  void SetUp() override {
    engine::ResetProcessState();
    WallClockFixture::SetUp();
    SetZone("UTC0");
    SetNowMillis(kNow * 1000);
    file_ = TestTempPath("model_test_", ".json");
    std::filesystem::remove(file_);
    PlayerPrefs::Open(file_);
  }
  void TearDown() override {
    WallClockFixture::TearDown();
    engine::ResetProcessState();
    std::filesystem::remove(file_);
  }
  // As after an application restart: every static back to start-up, the same file reopened.
  void Restart() {
    // The reset also affects the clock, so the fixture's clock is installed again before the store
    // is reopened. A zone chosen by a test is not set again here; a test that needs one after a
    // restart must call SetZone itself.
    engine::ResetProcessState();
    engine::WallClock::Set(clock_);
    PlayerPrefs::Open(file_);
  }
  static nlohmann::ordered_json Store() { return PlayerPrefs::Snapshot(); }

  std::filesystem::path file_;
};

// The getters run first and the store is checked last, so the final line proves that reading a
// default does not save it. With nothing stored, the free coin wait ends now, and an unlimited
// period that was never granted reads as -1, not as a time.
TEST_F(ModelTest, FreshStoreAnswersDefaultsAndWritesNothing) {
  EXPECT_TRUE(Model::IsFirstOpen());
  EXPECT_EQ(Model::LevelID(), 0);
  EXPECT_EQ(Model::CurrChapterIdx(), 0);
  EXPECT_FALSE(Model::MusicTrigger());
  EXPECT_TRUE(Model::SoundTrigger());
  EXPECT_FALSE(Model::VibrationTrigger());
  EXPECT_EQ(Model::CoinsCnt(), 0);
  EXPECT_EQ(Model::GetPropCnt(PropType::Rainbow), 0);
  EXPECT_EQ(Model::LifeRewardDailyTimes(), 3);
  EXPECT_EQ(Model::FreeCoinDailyTimes(), 3);
  EXPECT_EQ(Model::FreeCoinShopTimes(), 2);
  EXPECT_EQ(Model::LuckySetpDailyTimes(), 5);
  EXPECT_TRUE(Model::CanShowDailyLifeReward());
  EXPECT_EQ(Model::FreeCoinWaitStamp(), kNow);
  EXPECT_EQ(Model::getPropInfinityTime(PropType::Pixie), -1);
  EXPECT_TRUE(Store().empty());
}

// Each write lands under its exact key at once, and a restart reads it back.
TEST_F(ModelTest, WritesSaveExactKeysAndSurviveRestart) {
  struct Case {
    const char* key;
    std::function<void()> write;
    nlohmann::ordered_json stored;  // null: the key must be absent
    std::function<bool()> readBack;
  };
  // The order of the rows matters: level 5 is set before the lucky step flag, whose key ends in
  // the current level. After the restart the level is read back as 5, so the flag is looked up
  // under the same key. The daily life reward flag is inverted: 1 is stored when the offer must
  // not be shown. Time stamps and the player record are stored as text, so they are compared as
  // strings.
  const std::vector<Case> cases = {
      {"_firstOpenFlag", [] { Model::SetIsFirstOpen(false); }, 1, [] { return !Model::IsFirstOpen(); }},
      {"level_idx", [] { Model::SetLevelID(5); }, 5, [] { return Model::LevelID() == 5; }},
      {"player_data", [] { Model::SetCurrChapterIdx(2); }, R"({"max_level":0,"coinsCnt":0,"chapterIdx":2})",
       [] { return Model::CurrChapterIdx() == 2; }},
      {"music_trigger", [] { Model::SetMusicTrigger(true); }, 1, [] { return Model::MusicTrigger(); }},
      {"sound_trigger", [] { Model::SetSoundTrigger(false); }, 0, [] { return !Model::SoundTrigger(); }},
      {"vibration_trigger", [] { Model::SetVibrationTrigger(true); }, 1, [] { return Model::VibrationTrigger(); }},
      {"start_times_this_level", [] { Model::SetStartTimesThisLevel(4); }, 4,
       [] { return Model::StartTimesThisLevel() == 4; }},
      {"coins_count", [] { Model::ObtainCoins(2000); }, 2000, [] { return Model::CoinsCnt() == 2000; }},
      {"prop_countCopter", [] { Model::SetPropCnt(PropType::Copter, 3); }, 3,
       [] { return Model::GetPropCnt(PropType::Copter) == 3; }},
      {"prop_time_stampThunder", [] { Model::setPropInfinityTime(PropType::Thunder, 3600); },
       std::to_string(kNow + 3600), [] { return Model::getPropInfinityTime(PropType::Thunder) == kNow + 3600; }},
      {"_displayPrepPropGuideFlag", [] { Model::SetIsDisplayPrepPropGuide(true); }, 1,
       [] { return Model::IsDisplayPrepPropGuide(); }},
      {"display_gaming_prop_guide_flagBang", [] { Model::SetDisplayGamingPropGuide(PropType::Bang, true); }, 1,
       [] { return Model::CheckDisplayGamingPropGuide(PropType::Bang); }},
      {"_showDailyLifeRewardFlag", [] { Model::SetLifeRewardDailyTimes(0); }, 1,
       [] { return !Model::CanShowDailyLifeReward() && Model::LifeRewardDailyTimes() == 0; }},
      {"LuckyStepThisLevel5", [] { Model::SetLuckyStepFlag(true); }, 1, [] { return Model::LuckyStepFlag(); }},
      {"bundle_gold", [] { Model::SetProductPurchasedCnt("bundle_gold", 2); }, 2,
       [] { return Model::GetProductPurchasedCnt("bundle_gold") == 2; }},
      {"free_coin_shop_times", [] { Model::SetFreeCoinShopTimes(1); }, 1, [] { return Model::FreeCoinShopTimes() == 1; }},
  };
  for (const Case& c : cases) {
    c.write();
    // A missing key yields null here, so a write that did not reach the store fails the comparison
    // instead of throwing.
    EXPECT_EQ(Store().value(c.key, nlohmann::ordered_json()), c.stored) << c.key;
  }
  Restart();
  // Read back in a second loop, after all the writes, so a write that overwrote another row's key
  // would show up too.
  for (const Case& c : cases) EXPECT_TRUE(c.readBack()) << c.key;
}

// For these flags the default is expressed by the absence of the key. Two of them are stored when
// set to false (first open, daily revive reward) and two when set to true, so the second round of
// calls reverses each one and must leave an empty store.
TEST_F(ModelTest, ClearedFlagsDeleteTheirKeys) {
  Model::SetIsFirstOpen(false);
  Model::SetIsDisplayWinStreakGuide(true);
  Model::SetCanShowDailyReviveReward(false);
  Model::SetLuckyStepFlag(true);
  Model::SetIsFirstOpen(true);
  Model::SetIsDisplayWinStreakGuide(false);
  Model::SetCanShowDailyReviveReward(true);
  Model::SetLuckyStepFlag(false);
  EXPECT_TRUE(Store().empty()) << Store().dump();
  Restart();
  EXPECT_TRUE(Model::IsFirstOpen());
}

// Records what a handler sees: the argument, the property as read inside, the saved value.
struct Seen {
  int arg;
  int readInside;
  nlohmann::ordered_json storedInside;
};

TEST_F(ModelTest, ChangeEventsFireOnlyOnChangeAndBeforeTheSave) {
  struct Case {
    const char* name;
    engine::Event<int>& event;
    std::function<void(int)> set;
    std::function<int()> get;
    const char* key;
    int value;
  };
  // The first row then raises the level from 21 to 30, which keeps the streak unlocked for the
  // later row.
  Model::SetLevelID(21);  // so the win streak is unlocked
  const std::vector<Case> cases = {
      {"LevelID", Model::onLevelIdxChanged(), Model::SetLevelID, Model::LevelID, "level_idx", 30},
      {"CoinsCnt", Model::onCoinsCntChanged(), Model::SetCoinsCnt, Model::CoinsCnt, "coins_count", 50},
      {"WinStreak", Model::onWinStreakChanged(), Model::SetWinStreak, Model::WinStreak, "win_streak", 2},
      {"FreeCoinDailyTimes", Model::onFreeCoinDailyTimesChanged(), Model::SetFreeCoinDailyTimes,
       Model::FreeCoinDailyTimes, "free_coin_daily_times", 1},
      {"CurrChapterIdx", Model::onChapterIdxChanged(), Model::SetCurrChapterIdx, Model::CurrChapterIdx, "player_data",
       3},
  };
  for (const Case& c : cases) {
    // Reading first also loads the cache, so the handler's view can be compared with a known old
    // value. For coins: before is 0 and the key is absent; inside the handler the argument is 50,
    // the getter still gives 0 and the key is still absent; after the call the getter gives 50.
    const int before = c.get();
    const auto storedBefore = Store().value(c.key, nlohmann::ordered_json());
    std::vector<Seen> seen;
    // Declared after the vector, so it is destroyed first and the handler's reference to the
    // vector stays valid for the connection's whole life.
    engine::ScopedConnection connection =
        c.event.Add([&](int v) { seen.push_back({v, c.get(), Store().value(c.key, nlohmann::ordered_json())}); });
    c.set(c.value);
    // The repeated call must raise nothing, which is why exactly one record is expected below.
    c.set(c.value);
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].arg, c.value) << c.name;
    EXPECT_EQ(seen[0].readInside, before) << c.name;
    EXPECT_EQ(seen[0].storedInside, storedBefore) << c.name;
    EXPECT_EQ(c.get(), c.value) << c.name;
  }
}

TEST_F(ModelTest, FirstSetOfANeverReadValueRaisesEvenWhenEqualToTheStore) {
  // Written straight to the store, so the model's caches do not know the values yet. Calling a
  // getter before the setters would load 7 and 40, the setters would then see no change, and the
  // expected events would not come.
  PlayerPrefs::SetInt("level_idx", 7);
  PlayerPrefs::SetInt("coins_count", 40);
  int levelEvents = 0;
  int coinEvents = 0;
  engine::ScopedConnection a = Model::onLevelIdxChanged().Add([&](int) { ++levelEvents; });
  engine::ScopedConnection b = Model::onCoinsCntChanged().Add([&](int) { ++coinEvents; });
  Model::SetLevelID(7);
  Model::SetCoinsCnt(40);
  EXPECT_EQ(levelEvents, 1);
  EXPECT_EQ(coinEvents, 1);
}

// Unlike the level and the coins above, the chapter is compared with its real current value even
// when it was never read. Setting 0 on a fresh store therefore equals the default, and no player
// record is created.
TEST_F(ModelTest, ChapterSetToTheCurrentOneRaisesAndSavesNothing) {
  int events = 0;
  engine::ScopedConnection c = Model::onChapterIdxChanged().Add([&](int) { ++events; });
  Model::SetCurrChapterIdx(0);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("player_data"));
}

// The booster count event is the listed exception: the cache is already new, the store not yet.
TEST_F(ModelTest, PropCountEventSeesNewCacheButOldStore) {
  std::vector<Seen> seen;
  engine::ScopedConnection c = Model::onMissilePropCntChanged().Add([&](int v) {
    seen.push_back({v, Model::GetPropCnt(PropType::Missile), Store().value("prop_countMissile", nlohmann::ordered_json())});
  });
  Model::SetPropCnt(PropType::Missile, 0);  // equal to the default: nothing
  Model::SetPropCnt(PropType::Missile, 4);
  // Of the two sets only the change from 0 to 4 is announced. Code in such a handler may read the
  // new count from the model, but must not expect to find it in the store yet.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].readInside, 4);
  EXPECT_TRUE(seen[0].storedInside.is_null());
  EXPECT_EQ(PlayerPrefs::GetInt("prop_countMissile"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("prop_countPixie"));
}

// The streak opens at level index 21. At 20 the setter drops the value entirely: no event, no
// cached value, no key. A caller cannot tell this from the return, so it must not assume the
// streak was kept.
TEST_F(ModelTest, WinStreakIgnoredWhileLocked) {
  int events = 0;
  engine::ScopedConnection c = Model::onWinStreakChanged().Add([&](int) { ++events; });
  Model::SetLevelID(20);
  Model::SetWinStreak(3);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Model::WinStreak(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("win_streak"));
  Model::SetLevelID(21);
  Model::SetWinStreak(3);
  EXPECT_EQ(Model::WinStreak(), 3);
  // No call here asks about the unlock directly, so the flag is saved as a side effect of using
  // the streak at level 21.
  EXPECT_EQ(PlayerPrefs::GetInt("_winStreaklockFlag"), 1);
}

TEST_F(ModelTest, UnreadableStoredTextReadsAsAbsentWithAnErrorNamingTheKey) {
  engine::Log::SetStderrEnabled(false);
  struct Case {
    const char* key;
    const char* text;
    std::function<bool()> readsAsAbsent;
  };
  // Bad text is rejected as a whole, never used in part. One wrong field type discards the player
  // record, including its valid chapter 2, and "12ab" does not count as 12. Each case falls back
  // to the value a fresh store would give.
  const std::vector<Case> cases = {
      {"player_data", "{not json", [] { return Model::PlayerData() == Test_Version::PlayerData(); }},
      {"player_data", R"({"max_level":"x","coinsCnt":1,"chapterIdx":2})",
       [] { return Model::PlayerData() == Test_Version::PlayerData(); }},
      {"prop_time_stampCopter", "12ab", [] { return Model::getPropInfinityTime(PropType::Copter) == -1; }},
      {"free_coin_daily_stamp", "soon", [] { return Model::FreeCoinWaitStamp() == kNow; }},
  };
  for (const Case& c : cases) {
    // Drops what the previous row left in the caches, so the read below has to parse the text. The
    // restart also resets the log settings, hence the repeated call to silence stderr.
    Restart();
    engine::Log::SetStderrEnabled(false);
    PlayerPrefs::SetString(c.key, c.text);
    // Capturing starts after the bad text is stored, so the count of exactly one error belongs to
    // the read alone.
    engine::Log::Capture capture;
    bool absent = false;
    EXPECT_NO_THROW(absent = c.readsAsAbsent()) << c.key;
    EXPECT_TRUE(absent) << c.key << " " << c.text;
    EXPECT_EQ(capture.Count(engine::Log::Level::Error, c.key), 1) << c.key;
  }
}

// The limit is inclusive: 899 coins cannot pay 900, while 900 can and leave 0. A refusal must have
// no side effects, so the balance, the events and the whole store are compared.
TEST_F(ModelTest, PaymentRefusedWhenShortChangesNothing) {
  Model::SetCoinsCnt(899);
  int events = 0;
  engine::ScopedConnection c = Model::onCoinsCntChanged().Add([&](int) { ++events; });
  const auto storeBefore = Store();
  EXPECT_FALSE(Model::IsPurchaseSuccess(900));
  EXPECT_EQ(Model::CoinsCnt(), 899);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Store(), storeBefore);
  Model::ObtainCoins(1);
  EXPECT_TRUE(Model::IsPurchaseSuccess(900));
  EXPECT_EQ(Model::CoinsCnt(), 0);
  // The fallback of -5 tells a saved zero apart from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("coins_count", -5), 0);
}

TEST_F(ModelTest, GamingBoosterUnlocksByLevel) {
  struct Case {
    PropType prop;
    int levelIdx;
    bool unlocked;
  };
  // Each booster is tried on both sides of its unlocking level: Bang 17, Rocket 22, Missile 27.
  // For Rainbow, 31 is still too low and 40 is enough.
  const Case cases[] = {
      {PropType::Bang, 16, false},    {PropType::Bang, 17, true},     {PropType::Rocket, 21, false},
      {PropType::Rocket, 22, true},   {PropType::Missile, 26, false}, {PropType::Missile, 27, true},
      {PropType::Rainbow, 31, false}, {PropType::Rainbow, 40, true},
  };
  for (const Case& c : cases) {
    // Both steps are needed: the deletion removes saved unlock flags, and the restart removes
    // cached ones. Without them an earlier unlock of the same booster would leak into a later row.
    PlayerPrefs::DeleteAll();
    Restart();
    Model::SetLevelID(c.levelIdx);
    const auto name = std::to_string(static_cast<int>(c.prop));
    EXPECT_EQ(Model::IsGamingPropUnlock(c.prop), c.unlocked) << name << " at " << c.levelIdx;
    // The level is one key. A successful query adds a second by saving the unlock flag, while a
    // refused query saves nothing, so asking is itself a write once the level is reached.
    EXPECT_EQ(Store().size(), c.unlocked ? 2u : 1u) << name << " at " << c.levelIdx;
  }
  // Once unlocked, the flag holds at any level, also read back after a restart.
  Restart();
  // Relies on the last row above having unlocked Rainbow at level 40. Rocket's flag was deleted by
  // later rows, so at level 0 it is locked again.
  EXPECT_TRUE(Model::IsGamingPropUnlock(PropType::Rainbow));
  Model::SetLevelID(0);
  EXPECT_TRUE(Model::IsGamingPropUnlock(PropType::Rainbow));
  EXPECT_FALSE(Model::IsGamingPropUnlock(PropType::Rocket));
  // Asking about a type outside the gaming boosters is treated as a caller's mistake and throws,
  // rather than answering false.
  EXPECT_THROW(Model::IsGamingPropUnlock(PropType::Pixie), std::invalid_argument);
  EXPECT_THROW(Model::GetPropCnt(PropType::Null), std::invalid_argument);
}

TEST_F(ModelTest, PrepBoostersAndWinStreakUnlockOnceAndStay) {
  Model::SetLevelID(15);
  EXPECT_FALSE(Model::IsPrepPropUnlock());
  EXPECT_FALSE(Model::IsUnlockWinStreak());
  Model::SetLevelID(16);
  EXPECT_TRUE(Model::IsPrepPropUnlock());
  EXPECT_FALSE(Model::IsUnlockWinStreak());
  Model::SetLevelID(21);
  EXPECT_TRUE(Model::IsUnlockWinStreak());
  // Both unlocks were queried and granted before this point, so they survive the restart and the
  // drop to level 0. The prep boosters open at 16 and the streak at 21.
  Restart();
  Model::SetLevelID(0);
  EXPECT_TRUE(Model::IsPrepPropUnlock());
  EXPECT_TRUE(Model::IsUnlockWinStreak());
}

TEST_F(ModelTest, UnlimitedPeriodExtendsFromItsEndOrFromNow) {
  Model::setPropInfinityTime(PropType::Pixie, 100);
  // The first period ends at now + 100 and is still running, so the second is added to that end:
  // 100 + 3600 = 3700 seconds from now.
  Model::setPropInfinityTime(PropType::Pixie, 3600);
  EXPECT_EQ(Model::getPropInfinityTime(PropType::Pixie), kNow + 3700);
  EXPECT_TRUE(Model::IsPropInfinityTime(PropType::Pixie));
  EXPECT_FALSE(Model::IsPropInfinityTime(PropType::Thunder));

  // The old end was 3700 seconds after the start, now 1300 seconds in the past. The new period
  // must count from the present, giving 5000 + 3600 = 8600, and not 3700 + 3600 = 7300.
  SetNowMillis((kNow + 5000) * 1000);  // the period has run out
  EXPECT_FALSE(Model::IsPropInfinityTime(PropType::Pixie));
  Model::setPropInfinityTime(PropType::Pixie, 3600);
  EXPECT_EQ(Model::getPropInfinityTime(PropType::Pixie), kNow + 5000 + 3600);
  EXPECT_EQ(PlayerPrefs::GetString("prop_time_stampPixie"), std::to_string(kNow + 8600));

  // An extension that ends at once deletes the key.
  Model::setPropInfinityTime(PropType::Copter, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("prop_time_stampCopter"));
}

TEST_F(ModelTest, UsePropClearsTheSelectionBitAndSpendsOne) {
  Model::SetPropCnt(PropType::Thunder, 2);
  Model::SetPropCnt(PropType::Rocket, 2);
  Model::SetSelectedPropMask(PropType::Pixie | PropType::Thunder);
  Model::UseProp(PropType::Thunder);
  // Clearing the bit has to differ from toggling it: a toggle would switch Rocket on here and
  // leave a booster selected that the player never chose.
  Model::UseProp(PropType::Rocket);  // never selected: must stay unselected
  EXPECT_EQ(Model::SelectedPropMask(), PropType::Pixie);
  EXPECT_EQ(Model::GetPropCnt(PropType::Thunder), 1);
  EXPECT_EQ(Model::GetPropCnt(PropType::Rocket), 1);

  // Free on its unlocking level: nothing spent, nothing changed.
  Model::SetLevelID(22);
  // Level 22 is the first level where Rocket is unlocked, so its use there costs nothing and the
  // count stays at 1.
  Model::UseProp(PropType::Rocket);
  EXPECT_EQ(Model::GetPropCnt(PropType::Rocket), 1);
  EXPECT_EQ(Model::SelectedPropMask(), PropType::Pixie);
}

// The offer is hidden at 0 and stays hidden at 2; it returns when the count is back at its full 3.
// A value of 5 is clamped to 3, which counts as full.
TEST_F(ModelTest, DailyCounterSettersClampAndMoveTheOffer) {
  Model::SetLifeRewardDailyTimes(0);
  EXPECT_FALSE(Model::CanShowDailyLifeReward());
  Model::SetLifeRewardDailyTimes(2);
  EXPECT_FALSE(Model::CanShowDailyLifeReward());
  Model::SetLifeRewardDailyTimes(5);
  EXPECT_EQ(Model::LifeRewardDailyTimes(), 3);
  EXPECT_TRUE(Model::CanShowDailyLifeReward());

  std::vector<int> seen;
  engine::ScopedConnection c = Model::onFreeCoinDailyTimesChanged().Add([&](int v) { seen.push_back(v); });
  Model::SetFreeCoinWaitStamp(kNow + 1800);
  // The event carries the requested 4, while the getter afterwards gives the clamped 3, so a
  // handler should not treat its argument as the stored count. Reaching the full count also ends
  // the wait: the stamp set 1800 seconds ahead reads as now again.
  Model::SetFreeCoinDailyTimes(4);
  EXPECT_EQ(seen, std::vector<int>{4});
  EXPECT_EQ(Model::FreeCoinDailyTimes(), 3);
  EXPECT_EQ(Model::FreeCoinWaitStamp(), kNow);
  EXPECT_EQ(PlayerPrefs::GetString("free_coin_daily_stamp", "x"), "");
}

TEST_F(ModelTest, CountdownText) {
  // The upper limits are inclusive: exactly one hour is still minutes (60:00), one day still
  // hours, seven days still days. One second more changes the hour format to 01:00:01. Larger
  // units drop the remainder, so 15 days and 5 seconds become 2w 1d.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"},         {59, "00:59"},     {3600, "60:00"},  {3601, "01:00:01"}, {86400, "24:00:00"},
      {90000, "1d 1h"},     {604800, "7d 0h"}, {8 * 86400, "1w 1d"}, {15 * 86400 + 5, "2w 1d"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Model::getTimeTex(seconds), text) << seconds;
}

// The daily reset runs on the local wall clock: in either zone it is due at local midnight.
class DailyResetTest : public ModelTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(DailyResetTest, ResetsAtLocalMidnight) {
  const auto [zone, offsetSeconds] = GetParam();
  SetZone(zone);
  // Turns a local wall time into the UTC time the clock needs. Local 10:00 is 01:00 UTC in the
  // zone nine hours ahead, and 15:00 UTC in the one five hours behind.
  const auto atWall = [&, offset = offsetSeconds](std::int64_t wall) { SetNowMillis((wall - offset) * 1000); };
  int resets = 0;
  engine::ScopedConnection c = Model::onTimeStampUpdated().Add([&] {
    ++resets;
    EXPECT_NE(Model::LuckySetpDailyTimes(), 5);  // raised before the counters reset
  });
  // Any value but the full 5 will do; it lets the handler prove that it runs before the counters
  // are refilled.
  Model::SetLuckySetpDailyTimes(1);
  // No reset time is saved yet, so the first check is due at once. The next one is set to the
  // coming local midnight, not to 24 hours later, and is saved in wall seconds, so the expected
  // number is the same in both zones.
  atWall(kMidnightWall + 10 * 3600);
  Model::CheckTimeUpdate();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(PlayerPrefs::GetString("tmr_time_stamp"), std::to_string(kMidnightWall + kDay));

  Model::SetDailyRewardReviveTimes(2);
  Model::SetLuckySetpDailyTimes(0);
  Model::SetLifeRewardDailyTimes(0);
  Model::SetFreeCoinDailyTimes(1);
  // One second before local midnight the reset must not happen yet, so the spent counters have to
  // survive both the restart and the check.
  atWall(kMidnightWall + kDay - 1);
  engine::Log::Capture capture;
  Restart();  // the saved reset time is read back
  SetZone(zone);
  // The restart dropped the earlier handler along with the other statics, so it is connected again
  // to the same counter.
  c = Model::onTimeStampUpdated().Add([&] { ++resets; });
  Model::CheckTimeUpdate();
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(capture.Contains("no updated date"));
  EXPECT_EQ(Model::LuckySetpDailyTimes(), 0);

  // Midnight itself is already due. The revive count goes back to 0 because it counts uses, while
  // the others are refilled to 5, 3 and 3, and the next reset moves on by one day.
  atWall(kMidnightWall + kDay);
  Model::CheckTimeUpdate();
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(Model::DailyRewardReviveTimes(), 0);
  EXPECT_EQ(Model::LuckySetpDailyTimes(), 5);
  EXPECT_EQ(Model::LifeRewardDailyTimes(), 3);
  EXPECT_TRUE(Model::CanShowDailyLifeReward());
  EXPECT_EQ(Model::FreeCoinDailyTimes(), 3);
  EXPECT_EQ(PlayerPrefs::GetString("tmr_time_stamp"), std::to_string(kMidnightWall + 2 * kDay));
}

// In POSIX zone strings the sign is reversed: "XST-9" is nine hours ahead of UTC and "YST5" five
// hours behind, hence the opposite signs in the offsets.
INSTANTIATE_TEST_SUITE_P(Zones, DailyResetTest,
                         ::testing::Values(std::pair<const char*, int>{"XST-9", 9 * 3600},
                                           std::pair<const char*, int>{"YST5", -5 * 3600}));

TEST_F(ModelTest, UnreadableResetTimeMeansTheResetIsDue) {
  engine::Log::SetStderrEnabled(false);
  PlayerPrefs::SetString("tmr_time_stamp", "tomorrow");
  int resets = 0;
  engine::ScopedConnection c = Model::onTimeStampUpdated().Add([&] { ++resets; });
  // Text that is not a number must not block the daily reset, so it is handled like a reset time
  // that has passed.
  Model::CheckTimeUpdate();
  EXPECT_EQ(resets, 1);
}

TEST_F(ModelTest, GameInProgressEvents) {
  int steps = 0;
  int rescue = 0;
  engine::ScopedConnection a = Model::onSurplusStepChanged().Add([&](int) { ++steps; });
  engine::ScopedConnection b = Model::onRescueModeTargeCntChanged().Add([&](int) { ++rescue; });
  // The step count starts at 0, so this raises nothing, and neither does the second 12. The rescue
  // target below behaves differently: it raises on both calls, even though the value is the same.
  Model::SetSurplusStep(0);
  Model::SetSurplusStep(12);
  Model::SetSurplusStep(12);
  EXPECT_EQ(steps, 1);
  Model::SetRecusTarget(4);
  Model::SetRecusTarget(4);
  EXPECT_EQ(rescue, 2);
  EXPECT_EQ(Model::RescueModeTargetCnt(), 4);
  // The dump shows the raw cache, where -1 means not loaded. The getter turns that into 0 and
  // keeps it, so the next dump shows 0.
  EXPECT_EQ(Model::DumpState()["RescueModeScore"], -1);
  EXPECT_EQ(Model::RescueModeScore(), 0);
  EXPECT_EQ(Model::DumpState()["RescueModeScore"], 0);
}

TEST_F(ModelTest, GuidesDueOnTheirLevels) {
  Test_Version::OperateGuideType op{};
  EXPECT_TRUE(Model::CheckOprtationGuideType(op));
  EXPECT_EQ(op, Test_Version::OperateGuideType::shootBubble);
  // The first call marks the guide as shown, so asking again at the same level gives false. The
  // query is not a harmless check and should be made when the guide will really be displayed.
  EXPECT_FALSE(Model::CheckOprtationGuideType(op));  // shown once
  Model::SetLevelID(2);
  EXPECT_TRUE(Model::CheckOprtationGuideType(op));
  EXPECT_EQ(op, Test_Version::OperateGuideType::swapBubble);
  Test_Version::BubbleGuideType bubble{};
  Model::SetLevelID(8);
  EXPECT_TRUE(Model::CheckBubbleGuideType(bubble));
  EXPECT_EQ(bubble, Test_Version::BubbleGuideType::bomb);
  Model::SetLevelID(9);
  // A level without a guide also overwrites the output with empty; the bomb from level 8 must not
  // remain in it.
  EXPECT_FALSE(Model::CheckBubbleGuideType(bubble));
  EXPECT_EQ(bubble, Test_Version::BubbleGuideType::empty);
  Model::SetLevelID(19);
  EXPECT_TRUE(Model::IsUnlockLevel());
  Model::SetLevelID(20);
  EXPECT_FALSE(Model::IsUnlockLevel());
}

// A dump reads caches and store only: it must not unlock, cache or save anything.
TEST_F(ModelTest, DumpStateChangesNothing) {
  PlayerPrefs::SetInt("level_idx", 30);
  PlayerPrefs::SetInt("display_gaming_prop_guide_flagRocket", 1);
  const auto storeBefore = Store();
  const auto dump = Model::DumpState();
  // Both values are in the store, yet the dump gives -1 because the model has not read them into
  // its caches.
  EXPECT_EQ(dump["LevelID"], -1);
  EXPECT_EQ(dump["IsPrepPropUnlock"], -1);
  EXPECT_EQ(dump["DisplayGamingPropGuideRocket"], -1);
  EXPECT_EQ(dump["PlayerData"], -1);
  EXPECT_EQ(Store(), storeBefore);
  // An equal second dump shows that the first one loaded no cache.
  EXPECT_EQ(Model::DumpState(), dump);
  // A real query, by contrast, reads the level to decide, so both the unlock and level 30 appear
  // in the next dump.
  EXPECT_TRUE(Model::IsPrepPropUnlock());
  EXPECT_EQ(Model::DumpState()["IsPrepPropUnlock"], 1);
  EXPECT_EQ(Model::DumpState()["LevelID"], 30);
}

TEST(ColorMaskTest, BitOperations) {
  // The low 16 bits are mirrored and higher bits dropped: 0x12345 is cut to 0x2345 and mirrored to
  // 0xa2c4, and 65536 has nothing left.
  const std::pair<int, int> inverse16[] = {{1, 32768}, {0x12345, 0xa2c4}, {65536, 0}, {0x8000, 1}};
  for (const auto& [in, out] : inverse16) EXPECT_EQ(Model::InverseBinary16(in), out) << in;
  EXPECT_EQ(Model::InverseBinary32(1u), 0x80000000u);
  EXPECT_EQ(Model::GetMaskElemCnt(-1), 32);
  // Each decimal digit names a bit, counted from 1: digits 1, 3 and 5 give 1, 4 and 16. A negative
  // number gives an empty mask.
  EXPECT_EQ(Model::getColor(135), 1 | 4 | 16);
  EXPECT_EQ(Model::getColor(-5), 0);
  EXPECT_FLOAT_EQ(Model::GetStepTime(3.0f), 0.15f);
}

TEST(ColorMaskTest, RandomDrawsStayInTheMask) {
  engine::ResetProcessState();
  EXPECT_EQ(Model::GetRandColor(0), 0);
  // The cast makes the mask negative, and a negative mask gives no colour even though its lowest
  // bit is set.
  EXPECT_EQ(Model::GetRandColor(static_cast<int>(0x80000001u)), 0);
  // Mask 6 holds exactly two colours, so the pair is certain. With a single colour there is no
  // pair to draw, and that colour comes back alone.
  EXPECT_EQ(Model::GetRandBicolor(6), 6);
  EXPECT_EQ(Model::GetRandBicolor(1), 1);
  int counts[5] = {};
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(Model::GetRandColor(4), 4);
    const int c = Model::GetRandColor(7);
    ASSERT_TRUE(c == 1 || c == 2 || c == 4) << c;
    // Maps colours 1, 2 and 4 to slots 0, 1 and 2; slot 3 counts the pairs.
    ++counts[c == 4 ? 2 : c - 1];
    const int pair = Model::GetRandBicolor(31);
    ASSERT_EQ(Model::GetMaskElemCnt(pair), 2) << pair;
    ++counts[3];
  }
  // About 1000 draws per colour are expected with a spread of about 26, so a limit of 800 catches
  // an uneven draw without failing by chance.
  for (int i = 0; i < 3; ++i) EXPECT_GT(counts[i], 800) << i;
  engine::ResetProcessState();
}

TEST(ColorBufferTest, CountsFollowCachesAndRemovals) {
  engine::ResetProcessState();
  // Removing from an empty buffer must neither push a count below zero nor set a bit.
  Model::RemoveColor(BubbleColor::Red, 1);
  EXPECT_EQ(Model::SurplusColorMask(), 0);
  EXPECT_EQ(Model::SurplusColorCnt(), 0);

  Model::CacheColor(BubbleColor::Red | BubbleColor::Blue, 1);
  Model::CacheColor(BubbleColor::Red | BubbleColor::Blue, 1);
  // Two of each were cached, so one red is left and its bit stays: red 1 and blue 4 make 5. The
  // bit goes when the last red does, leaving 4, and a further removal keeps the count at 0.
  Model::RemoveColor(BubbleColor::Red, 1);
  EXPECT_EQ(Model::ColorCount(BubbleColor::Red), 1);
  EXPECT_EQ(Model::ColorCount(BubbleColor::Blue), 2);
  EXPECT_EQ(Model::SurplusColorMask(), 5);
  Model::RemoveColor(BubbleColor::Red, 1);
  EXPECT_EQ(Model::SurplusColorMask(), 4);
  Model::RemoveColor(BubbleColor::Red, 1);
  EXPECT_EQ(Model::ColorCount(BubbleColor::Red), 0);
  EXPECT_EQ(Model::SurplusColorMask(), 4);

  Model::ClearColorBuffer();
  // After the clear the old blue count is gone, so this removal must behave as on a new buffer.
  Model::RemoveColor(BubbleColor::Blue, 1);
  EXPECT_EQ(Model::SurplusColorMask(), 0);
  Model::CacheColor(BubbleColor::Green, 2);
  EXPECT_EQ(Model::SurplusColorMask(), 8);
  EXPECT_EQ(Model::ColorCount(BubbleColor::Blue), 0);
  engine::ResetProcessState();
  EXPECT_EQ(Model::SurplusColorMask(), 0);
}

} // namespace
