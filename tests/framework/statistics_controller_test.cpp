/*
 * Checks the events StatisticsController derives from the ones it is given. A test logs a level
 * start, an advert or a level end; the controller sends milestones and the event to Analytics,
 * passes some on to attribution, and keeps its counts as a JSON record in PlayerPrefs.
 * StartProcess can be called again within a test, and the store file then carries the counts over
 * while the event lists start empty. The clock is set by hand, since the daily counts depend on
 * the local date.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/attribution.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "framework/services/statistics_controller.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_path.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kMillisPerDay = 24LL * 3600 * 1000;

// Attribution that reports only when the test says so.
class ManualAttribution final : public engine::AttributionProvider {
 public:
  // Attribution takes ownership of the provider, so the constructor leaves its own address in the
  // test's pointer; that is how the test reaches ready and hide later.
  explicit ManualAttribution(ManualAttribution** self) { *self = this; }
  void Start(std::function<void()> onReady, std::function<void(bool)> onHide) override {
    ready = std::move(onReady);
    hide = std::move(onHide);
  }
  std::function<void()> ready;
  std::function<void(bool)> hide;
};

class StatisticsControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    storeFile = TestTempPath("statistics_", ".json");
    std::filesystem::remove(storeFile);
    StartProcess(engine::WallClock::FromLocal({2026, 3, 10, 12, 0, 0}) * 1000);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove(storeFile);
  }

  // What a new process sees: a fresh state over the same store file, at this local time.
  void StartProcess(std::int64_t unixMillis) {
    // Order matters: the reset comes first so it can't undo the steps after it, and the controller
    // comes last so it finds the store, clock and ready analytics in place. The old statistics
    // pointer belongs to the previous state, so it is replaced here.
    engine::ResetProcessState();
    engine::PlayerPrefs::Open(storeFile);
    clock = std::make_shared<engine::ManualClock>(unixMillis);
    engine::WallClock::Set(clock);
    engine::Analytics::SetReady();
    statistics = engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    RunFrames(1);
  }

  static std::vector<std::string> Sent() {
    std::vector<std::string> names;
    for (const auto& e : engine::Analytics::desktop().events()) names.push_back(e.name);
    return names;
  }
  // Drops the three event names the tests log themselves, so what is left was added by the
  // controller.
  static std::vector<std::string> Milestones() {
    std::vector<std::string> names;
    for (const std::string& name : Sent()) {
      if (name != "game_start" && name != "qorv_ad_event" && name != "game_finish") names.push_back(name);
    }
    return names;
  }
  void ShowReward() {
    statistics->LogEventWithParam("qorv_ad_event", {{"event_type", std::string("show")}, {"ad_type", std::string("reward")}});
  }
  void GameStart() { statistics->LogEventWithParam("game_start", {{"stage", std::string("1")}}); }

  std::filesystem::path storeFile;
  std::shared_ptr<engine::ManualClock> clock;
  StatisticsController* statistics = nullptr;
};

TEST_F(StatisticsControllerTest, DailyLevelMilestoneCountsAcrossARestartAndStartsAgainNextDay) {
  GameStart();
  GameStart();
  EXPECT_THAT(Milestones(), IsEmpty());

  // An hour later is 13:00 on the same local day, so the stored count of 2 goes on to 3 and sets
  // off the milestone.
  StartProcess(clock->UnixMillis() + 3600 * 1000);
  GameStart();
  EXPECT_THAT(Sent(), ElementsAre("oneday_3level", "game_start")) << "the milestone goes before its event";
  EXPECT_EQ(statistics->uac25Record().dailyLevels, 3);
  EXPECT_EQ(statistics->uac25Record().dateStr, "2026-03-10");

  // Now 13:00 on 11 March: the new date starts the daily count again, so two more starts give 2
  // and not 5.
  StartProcess(clock->UnixMillis() + kMillisPerDay);
  GameStart();
  GameStart();
  EXPECT_THAT(Milestones(), IsEmpty());
  EXPECT_EQ(statistics->uac25Record().dailyLevels, 2);
  EXPECT_EQ(statistics->uac25Record().dateStr, "2026-03-11");
}

TEST_F(StatisticsControllerTest, RewardMilestonesDailyAndLifetime) {
  std::vector<std::vector<std::string>> perAdvert;
  for (int i = 1; i <= 15; ++i) {
    if (i == 7) StartProcess(clock->UnixMillis() + 60 * 1000);  // lifetime counts survive a restart
    // Read after the possible restart, because the restart empties the event list and an older
    // count would point past its end.
    std::size_t before = engine::Analytics::desktop().events().size();
    ShowReward();
    std::vector<std::string> sent = Sent();
    // Keeps what this advert added, less the last entry, which is the qorv_ad_event itself;
    // milestones are sent before the event that causes them.
    perAdvert.emplace_back(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end() - 1);
  }
  using V = std::vector<std::string>;
  // Index 2 is the third advert. Over these 15 adverts reward3_lt comes at each third one and the
  // reward5 pair at each fifth, while the oneday milestones come once, at 3, 5, 8 and 10.
  EXPECT_EQ(perAdvert[2], (V{"reward3_lt", "oneday_3reward"}));
  EXPECT_EQ(perAdvert[4], (V{"reward5", "reward5_lt", "oneday_5reward"}));
  EXPECT_EQ(perAdvert[5], (V{"reward3_lt"}));
  EXPECT_EQ(perAdvert[7], (V{"oneday_8reward"}));
  EXPECT_EQ(perAdvert[9], (V{"reward5", "reward5_lt", "oneday_10reward"}));
  EXPECT_EQ(perAdvert[14], (V{"reward5", "reward5_lt", "reward3_lt"}));
  EXPECT_EQ(perAdvert[0], V{});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(StatisticsController::kLifeTimeRewardKey), 15);
  EXPECT_EQ(statistics->uac25Record().totalRewards, 15);
  EXPECT_EQ(statistics->uac25Record().totalInters, 0);
  // Each milestone since the restart reaches attribution as well.
  std::vector<std::string> attributed;
  for (const auto& e : statistics->attributionSent()) attributed.push_back(e.eventId);
  // These come from adverts 8, 9, 10, 12 and 15 in turn; the milestones of 3, 5 and 6 went out
  // before the restart.
  EXPECT_THAT(attributed, ElementsAre("oneday_8reward", "reward3_lt", "reward5", "reward5_lt", "oneday_10reward",
                                      "reward3_lt", "reward5", "reward5_lt", "reward3_lt"));
}

TEST_F(StatisticsControllerTest, RecordIsSavedAsJsonInFieldOrder) {
  engine::Log::Capture capture;
  GameStart();
  const std::string saved = engine::PlayerPrefs::GetString(StatisticsController::kRecordKey);
  EXPECT_EQ(saved, R"({"dateStr":"2026-03-10","dailyLevels":1,"dailyInters":0,"dailyRewards":0,)"
                   R"("totalInters":0,"totalRewards":0})");
  EXPECT_TRUE(capture.Contains("json str is :" + saved));
}

TEST_F(StatisticsControllerTest, UnreadableRecordCountsFromZeroWithAnErrorLine) {
  engine::Log::SetStderrEnabled(false);
  // Not JSON at all, JSON that isn't an object, and an object with a text where a number belongs.
  // The last has a good date, yet the date must come back empty too, so a half-read record is
  // never kept.
  for (const char* text : {"{not json", "[1,2]", R"({"dateStr":"2026-03-10","dailyLevels":"two"})"}) {
    SCOPED_TRACE(text);
    engine::Log::Capture capture;
    UAC25Record record;
    EXPECT_NO_THROW(record = StatisticsController::LoadRecord(text));
    EXPECT_EQ(record.dailyLevels, 0);
    EXPECT_EQ(record.dateStr, "");
    EXPECT_EQ(capture.Count(engine::Log::Level::Error, "uac_25_record"), 1);
  }
  // The same through a real start: a broken stored record doesn't stop the controller, and the
  // first level counts as 1.
  engine::PlayerPrefs::SetString(StatisticsController::kRecordKey, "{broken");
  StartProcess(clock->UnixMillis());
  GameStart();
  EXPECT_EQ(statistics->uac25Record().dailyLevels, 1);
}

TEST_F(StatisticsControllerTest, WonLevelReachesAttributionFromTheFirstLevelKey) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  statistics->LogEventWithParam("game_finish", {{"stage", std::string("5")}, {"result", std::string("fail")}});
  EXPECT_THAT(statistics->attributionSent(), IsEmpty());

  // Both spellings are given, "Level" first, to show that the choice follows the controller's
  // order of keys and not the order of the parameters.
  statistics->LogEventWithParam("game_finish", {{"Level", std::int32_t{9}},
                                                {"level", std::int32_t{8}},
                                                {"result", std::string("success")}});
  ASSERT_EQ(statistics->attributionSent().size(), 1u);
  const auto& achieved = statistics->attributionSent()[0];
  EXPECT_EQ(achieved.eventId, StatisticsController::kLevelAchievedEvent);
  ASSERT_EQ(achieved.attributes.size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(achieved.attributes[0].value), 8) << "\"level\" comes before \"Level\"";

  // With neither a stage nor a level, nothing goes to attribution, so its count stays at 1 and an
  // error with the parameters is logged; Analytics still gets the event.
  statistics->LogEventWithParam("game_finish", {{"result", std::string("success")}, {"time", 3.5}});
  EXPECT_EQ(statistics->attributionSent().size(), 1u);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error,
                          R"(stage paramter of event game_start is bogus, this should not happen game_finish {"result":"success","time":3.5})"),
            1);
  EXPECT_THAT(Sent(), ElementsAre("game_finish", "game_finish", "game_finish"));
}

TEST_F(StatisticsControllerTest, AttributionWaitsForReadinessAndItsHideReportSetsTheTimeScale) {
  // Starts over because the provider must be in place before the controller is created, and the
  // controller from SetUp was made without it.
  engine::ResetProcessState();
  ManualAttribution* attribution = nullptr;
  engine::Attribution::SetProvider(std::make_unique<ManualAttribution>(&attribution));
  statistics = engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
  // Attribution isn't ready yet, so the event waits in the cache; ready() below moves it to the
  // sent list.
  statistics->LogEventWithParam("game_finish", {{"stage", std::string("3")}, {"result", std::string("success")}});
  EXPECT_THAT(statistics->attributionSent(), IsEmpty());
  ASSERT_EQ(statistics->attributionCache().size(), 1u);

  attribution->ready();
  ASSERT_EQ(statistics->attributionSent().size(), 1u);
  EXPECT_THAT(statistics->attributionCache(), IsEmpty());

  attribution->hide(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  attribution->hide(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StatisticsControllerTest, SecondControllerDestroysItsOwnObject) {
  // A Ref can still be asked about its object after that is destroyed, which a plain pointer
  // couldn't.
  engine::Ref<engine::GameObject> copy = engine::GameObject::Create("statistics copy");
  copy->AddComponent<StatisticsController>();
  EXPECT_FALSE(copy.IsAlive());
  EXPECT_EQ(StatisticsController::Instance(), statistics);
}

} // namespace
} // namespace framework_test
