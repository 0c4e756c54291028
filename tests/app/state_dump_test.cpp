/*
 * Pins down the JSON that BuildDump makes of the running process: the order of its keys, its
 * defaults with no level running, and where its sections get their values. The tests bring about a
 * state through engine and game calls, build a dump over an empty LogRing and compare sections
 * with literal JSON; the ordered JSON type makes key order checkable. The recorder functions in
 * the later tests return a scoped connection and add play events while that connection lives, so
 * those tests act before, during or after its scope and then read the dump's "events".
 */
#include "app/state_dump.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/services/adverts.hpp"
#include "engine/time/clock.hpp"
#include "framework/services/ad_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "tests/framework/popup_test_fixture.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

class StateDumpSoundsTest : public engine::testing::EngineTest {};

TEST_F(StateDumpSoundsTest, KeepsTheLastFiftyRequestsOldestFirstAfterTheModel) {
  // The volume differs per request so an entry can be traced to its call: request 3 asks for 0.5 +
  // 3 = 3.5. With 53 requests and 50 kept, sounds 0, 1 and 2 drop out, which leaves sound 3 at the
  // front and sound 52 at the back.
  for (int i = 0; i < 53; ++i) engine::Audio::PlaySound("sound " + std::to_string(i), 0.5f + i, 1.5f);
  LogRing log;
  const nlohmann::ordered_json dump = BuildDump(log);

  const nlohmann::ordered_json& sounds = dump["sounds"];
  ASSERT_EQ(sounds.size(), 50u);
  EXPECT_EQ(sounds.front()["name"], "sound 3");
  EXPECT_FLOAT_EQ(sounds.front()["volume"].get<float>(), 3.5f);
  EXPECT_FLOAT_EQ(sounds.front()["pitch"].get<float>(), 1.5f);
  EXPECT_EQ(sounds.back()["name"], "sound 52");

  auto model = dump.find("model");
  ASSERT_NE(model, dump.end());
  // Ordered JSON iterates in insertion order, so stepping on from "model" checks where the
  // sections stand in the output.
  EXPECT_EQ(std::next(model).key(), "lives");
  EXPECT_EQ(std::next(model, 2).key(), "sounds");
  // Reading changes nothing.
  EXPECT_EQ(BuildDump(log)["sounds"], sounds);
}

TEST_F(StateDumpSoundsTest, EmptyBeforeAnySound) {
  LogRing log;
  // The key is there with an empty array, not null, so a reader can loop over it without a special
  // case.
  EXPECT_EQ(BuildDump(log)["sounds"], nlohmann::ordered_json::array());
}

using Json = nlohmann::ordered_json;
using Test_Version::_ApplicationModel;

class StateDumpPlayTest : public engine::testing::EngineTest {};

TEST_F(StateDumpPlayTest, LevelKeysHaveTheirDefaultsWithNoLevelRunningBetweenBoardAndLog) {
  // The level and the lives are read from the preferences, so an empty in-memory store is what
  // makes the defaults below predictable.
  engine::PlayerPrefs::OpenInMemory();
  LogRing log;
  const Json dump = BuildDump(log);

  std::vector<std::string> keys;
  // Collecting from "board" to the end means that a key added, dropped or moved after it fails
  // here, while the keys before it are left to other tests.
  for (auto it = dump.find("board"); it != dump.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"board", "boardWindow", "gameState", "gameMode", "levelId", "steps",
                                            "waitShoot", "shooter", "aim", "boosters", "boss", "dragon", "buttons",
                                            "texts", "mask", "events", "log"}));
  EXPECT_TRUE(dump["boardWindow"].is_null());
  EXPECT_TRUE(dump["dragon"].is_null());
  EXPECT_EQ(dump["gameState"], static_cast<int>(Test_Version::GameState::Null));
  EXPECT_EQ(dump["gameMode"], static_cast<int>(Test_Version::GameMode::Classic));
  EXPECT_EQ(dump["levelId"], 0);
  EXPECT_EQ(dump["steps"], Json({{"total", 0}, {"surplus", 0}}));
  EXPECT_EQ(dump["waitShoot"], false);
  EXPECT_EQ(dump["shooter"], Json::array());
  EXPECT_TRUE(dump["aim"].is_null());
  EXPECT_EQ(dump["boosters"],
            Json({{"selected", 0},
                  {"manager", "idle"},
                  {"preview", Json::array()},
                  {"queues", {{"pixie", Json::array()}, {"thunder", Json::array()}, {"copter", Json::array()}}}}));
  EXPECT_TRUE(dump["boss"].is_null());
  EXPECT_EQ(dump["buttons"], Json::array());
  EXPECT_EQ(dump["texts"], Json::array());
  EXPECT_TRUE(dump["mask"].is_null());
  EXPECT_EQ(dump["events"], Json::array());
}

TEST_F(StateDumpPlayTest, LevelKeysFollowTheModelAndTheEventLog) {
  engine::PlayerPrefs::OpenInMemory();
  // The level goes straight into the store instead of through SetLevelID, so the model's cached
  // value stays at -1 and the dump has to find the 12 by itself.
  engine::PlayerPrefs::SetInt("level_idx", 12);
  _ApplicationModel::SetCurrGameState(Test_Version::GameState::Playing);
  _ApplicationModel::SetCurrGameMode(Test_Version::GameMode::Rescue);
  Test_Version::LevelConf conf;
  // The configuration's step count becomes "total" and the separately set surplus becomes
  // "surplus"; 25 and 19 differ so that a mix-up would show.
  conf.stepCnt = 25;
  _ApplicationModel::SetCurrLevelConf(conf);
  _ApplicationModel::SetSurplusStep(19);
  Test_Version::PlayEventLog::Record("shot", {{"row", 3}, {"col", 4}});
  Test_Version::PlayEventLog::Record("landed");

  LogRing log;
  const Json dump = BuildDump(log);
  // Enums are written as plain numbers: Playing is 0 and Rescue is 1. Reordering either enum
  // changes what readers of the dump see.
  EXPECT_EQ(dump["gameState"], 0);
  EXPECT_EQ(dump["gameMode"], 1);
  EXPECT_EQ(dump["levelId"], 12);
  EXPECT_EQ(dump["steps"], Json({{"total", 25}, {"surplus", 19}}));
  ASSERT_EQ(dump["events"].size(), 2u);
  EXPECT_EQ(dump["events"][0]["name"], "shot");
  // Fields passed to Record stand beside "name" in the event, not in an object of their own.
  EXPECT_EQ(dump["events"][0]["col"], 4);
  EXPECT_EQ(dump["events"][1]["name"], "landed");
  // The level is read from the store without filling the model's cache.
  EXPECT_EQ(_ApplicationModel::DumpState()["LevelID"], -1);
  _ApplicationModel::SetLevelID(40);
  EXPECT_EQ(BuildDump(log)["levelId"], 40);
}

TEST_F(StateDumpPlayTest, ButtonsListEveryActiveButtonByItsPressPath) {
  engine::GameObject* canvas = engine::GameObject::CreateUI("main canvas");
  engine::GameObject::CreateUI("play", canvas->transform())->AddComponent<engine::Button>();
  // A button that takes no presses is still listed, marked as such; a button on an inactive object
  // is left out altogether.
  engine::GameObject::CreateUI("shop", canvas->transform())->AddComponent<engine::Button>()->SetInteractable(false);
  engine::GameObject* hidden = engine::GameObject::CreateUI("hidden", canvas->transform());
  hidden->AddComponent<engine::Button>();
  hidden->SetActive(false);

  LogRing log;
  EXPECT_EQ(BuildDump(log)["buttons"], Json::parse(R"([{"path": "main canvas/play", "interactable": true},
                                                         {"path": "main canvas/shop", "interactable": false}])"));
}

TEST_F(StateDumpPlayTest, TextsListWhatActiveObjectsShowAsSetInHierarchyOrder) {
  engine::GameObject* canvas = engine::GameObject::CreateUI("game canvas");
  engine::GameObject* bar = engine::GameObject::CreateUI("top bar", canvas->transform());
  engine::GameObject::CreateUI("level", bar->transform())->AddComponent<engine::Text>()->SetText("<line-height=50%>Lv.3");
  engine::GameObject::CreateUI("moves", canvas->transform())->AddComponent<engine::Text>()->SetText("28");
  // There are two ways to be hidden, and both must keep a text out: a disabled component on an
  // active object here, and an active object under an inactive parent below.
  auto* off = engine::GameObject::CreateUI("switched off", canvas->transform())->AddComponent<engine::Text>();
  off->SetText("not shown");
  off->SetEnabled(false);
  engine::GameObject* hidden = engine::GameObject::CreateUI("hidden", canvas->transform());
  engine::GameObject::CreateUI("label", hidden->transform())->AddComponent<engine::Text>()->SetText("under a hidden parent");
  hidden->SetActive(false);

  LogRing log;
  EXPECT_EQ(BuildDump(log)["texts"], Json::parse(R"([{"path": "game canvas/top bar/level", "text": "<line-height=50%>Lv.3"},
                                                       {"path": "game canvas/moves", "text": "28"}])"));
}

TEST_F(StateDumpPlayTest, EachInterstitialRequestBecomesOnePlayEvent) {
  // One request before the connection and one after it must leave no event, so a count of 1 at the
  // end proves both the connecting and the disconnecting.
  ADManager::ShowInter("before");
  {
    const engine::ScopedConnection recording = RecordInterstitials();
    // ShowInter returns false here and the event is still expected: the request is what gets
    // recorded, not a successful showing.
    EXPECT_FALSE(ADManager::ShowInter("game_start"));
  }
  ADManager::ShowInter("after");

  LogRing log;
  const Json events = BuildDump(log)["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "interstitial");
  EXPECT_EQ(events[0]["placement"], "game_start");
}

TEST_F(StateDumpPlayTest, LivesShowTheCountAndTheSecondsToTheNextLifeWithoutSavingAnything) {
  auto clock = std::make_shared<engine::ManualClock>();
  // The clock is set in milliseconds while the saved refill start is a string of whole seconds,
  // hence the shorter number in `now`.
  clock->SetUnixMillis(1'700'000'000'000);
  engine::WallClock::Set(clock);
  const std::string now = "1700000000";
  struct Case {
    const char* name;
    std::optional<int> count;
    std::optional<std::string> start;
    Json expected;
  };
  // A life takes 600 s to refill. A start of 1699999900 lies 100 s back, which leaves 500; a start
  // of 1699999000 lies 1000 s back, so the seconds stop at 0 and the count stays 3, because the
  // dump does not award the overdue life. A full count, an unlimited one (-1) or a missing start
  // gives null seconds.
  const std::vector<Case> cases = {
      {"nothing saved: full", std::nullopt, std::nullopt, Json::parse(R"({"count": 5, "refillSeconds": null})")},
      {"three, 100 s into a life", 3, "1699999900", Json::parse(R"({"count": 3, "refillSeconds": 500})")},
      {"overdue, not yet counted", 3, "1699999000", Json::parse(R"({"count": 3, "refillSeconds": 0})")},
      {"unlimited", -1, now, Json::parse(R"({"count": -1, "refillSeconds": null})")},
      {"no refill start saved", 2, std::nullopt, Json::parse(R"({"count": 2, "refillSeconds": null})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store per case keeps the saved count and start of the previous case from leaking into
    // this one.
    engine::PlayerPrefs::OpenInMemory();
    if (c.count) engine::PlayerPrefs::SetInt("life_count", *c.count);
    if (c.start) engine::PlayerPrefs::SetString("life_timer_start_stamp", *c.start);
    // Comparing snapshots around BuildDump shows that it writes nothing back, neither a default
    // count nor a refill.
    const Json before = engine::PlayerPrefs::Snapshot();
    LogRing log;
    EXPECT_EQ(BuildDump(log)["lives"], c.expected);
    EXPECT_EQ(engine::PlayerPrefs::Snapshot(), before);
  }
  // The wall clock is shared by the whole process, so the manual one is taken out again before the
  // test ends.
  engine::WallClock::Set(nullptr);
}

TEST_F(StateDumpPlayTest, EachAdvertEndBecomesOnePlayEvent) {
  engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
  auto* ads = engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
  RunFrames(1);
  const engine::ScopedConnection recording = RecordAdverts();
  // The outcome has to be scripted before the advert is asked for. Close ends it without a reward,
  // and an event is still expected, with "earned" false.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Close);
  ads->ShowReward("game_revive", nullptr, "default");
  RunFrames(3);

  LogRing log;
  const Json events = BuildDump(log)["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "advert");
  EXPECT_EQ(events[0]["placement"], "game_revive");
  EXPECT_EQ(events[0]["earned"], false);
}

using PopupShowRecorderTest = popup_test::PopupTest;

TEST_F(PopupShowRecorderTest, EachOpenedPopupBecomesOnePlayEvent) {
  AddPop("result");
  AddPop("shop");
  PopupManager* manager = Wake();
  manager->ShowPop("result");  // before anything records
  {
    const engine::ScopedConnection recording = RecordOpenedPopups();
    manager->ShowPop("shop");
    manager->ShowPop("result");
  }
  manager->ShowPop("shop");  // after the recording ended

  LogRing log;
  const Json events = BuildDump(log)["events"];
  // Of the four shows, the two made during the recording count, in call order. "result" had been
  // shown earlier too, so showing it again still makes an event.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "popup");
  EXPECT_EQ(events[0]["popup"], "shop");
  EXPECT_EQ(events[1]["popup"], "result");
}

} // namespace
} // namespace app
