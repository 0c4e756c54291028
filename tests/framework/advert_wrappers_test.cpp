/*
 * Drives the advert wrapper through scripted outcomes and through broker events raised by hand,
 * then checks callbacks, the end signal and analytics. A show only stores the callback; the answer
 * comes in a later frame or from a raised event, and clears it. Tests that run frames after
 * ShowReward let the scripted advert finish, while those that raise events decide the order
 * themselves. The wrapper created in SetUp is the single instance the tests share with ADManager
 * and the broker.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "framework/services/ad_manager.hpp"
#include "framework/services/analytics_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns the first parameter with this key as text. Numbers and booleans carry their type in
// front, so the integer 12 gives "int 12" and cannot pass for the string "12", which comes back
// bare. A missing key gives a marker instead of an empty string.
std::string Text(const engine::AnalyticsParameters& params, const std::string& key) {
  for (const auto& p : params) {
    if (p.key == key) {
      if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
      if (const auto* i = std::get_if<std::int32_t>(&p.value)) return "int " + std::to_string(*i);
      if (const auto* b = std::get_if<bool>(&p.value)) return *b ? "bool true" : "bool false";
      return "double";
    }
  }
  return "<absent>";
}

class AdvertWrappersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Analytics::SetReady();
    // The statistics object has to exist before adverts are shown, because a test reads the reward
    // count from its instance.
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    ads = engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
    RunFrames(1);  // readiness drained, broker made
  }

  // Picks the advert events out of everything recorded. The pointers lead into the recorder's own
  // events, so the tests call this again after sending more.
  static std::vector<const engine::JsonLinesAnalytics::Event*> AdEvents() {
    std::vector<const engine::JsonLinesAnalytics::Event*> out;
    for (const auto& e : engine::Analytics::desktop().events()) {
      if (e.name == "qorv_ad_event") out.push_back(&e);
    }
    return out;
  }

  QORVADManager* ads = nullptr;
};

TEST_F(AdvertWrappersTest, OutcomeReachesTheCallbackOnceAfterTheAdvertCloses) {
  struct Case {
    engine::AdvertOutcome outcome;
    bool earned;
  };
  // All three outcomes run on the same wrapper, so each round also shows that the one before left
  // no callback or completion flag behind.
  for (Case c : {Case{engine::AdvertOutcome::Complete, true}, Case{engine::AdvertOutcome::Skip, false},
                 Case{engine::AdvertOutcome::Close, false}}) {
    SCOPED_TRACE(engine::ToString(c.outcome));
    // The outcome is scripted before the readiness test because it also decides whether an advert
    // counts as available.
    engine::Adverts::SetNextOutcome(c.outcome);
    std::vector<bool> answers;
    ASSERT_TRUE(ads->IsRewardReady("game_double", "default"));
    ads->ShowReward("game_double", [&answers](bool earned) { answers.push_back(earned); }, "default");
    EXPECT_THAT(answers, IsEmpty()) << "never answered inside the show";
    RunFrames(3);
    EXPECT_THAT(answers, ElementsAre(c.earned));
    EXPECT_FALSE(ads->hasPendingCallback());
    EXPECT_FALSE(ads->rewardComplete());
    EXPECT_EQ(ads->currentPosition(), "game_double");
  }
}

TEST_F(AdvertWrappersTest, EachShownAdvertReportsItsEndOnce) {
  std::vector<std::pair<std::string, bool>> ended;
  // The scoped connection is declared after the list it writes to, so it disconnects before that
  // list is destroyed.
  const engine::ScopedConnection listening =
      QORVADManager::onRewardEnded().Add([&ended](const std::string& p, bool e) { ended.emplace_back(p, e); });
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ads->ShowReward("game_double", nullptr, "default");
  RunFrames(3);
  // A skip and the close after it end one advert.
  ads->ShowReward("game_step", nullptr, "default");
  // The skip ends the advert with false. The close after it, and the scripted answer that arrives
  // during the frames below, must not report a second end.
  ads->broker()->RewardSkipped.Raise(QORVADManager::kRewardPlacement);
  ads->broker()->RewardClosed.Raise(QORVADManager::kRewardPlacement);
  RunFrames(3);
  EXPECT_THAT(ended, ElementsAre(std::pair<std::string, bool>{"game_double", true},
                                 std::pair<std::string, bool>{"game_step", false}));
}

TEST_F(AdvertWrappersTest, NoAdvertReadyShowsNothingAndNeverCalls) {
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::None);
  EXPECT_FALSE(ads->IsRewardReady("free_life", "default"));
  int calls = 0;
  ads->ShowReward("free_life", [&calls](bool) { ++calls; }, "default");
  RunFrames(3);
  EXPECT_EQ(calls, 0);
  // The wrapper asks for readiness itself and stops there, so no show reaches the advert service
  // and the callback is dropped.
  EXPECT_THAT(engine::Adverts::scripted().calls(), IsEmpty());
  ASSERT_EQ(AdEvents().size(), 1u) << "only the readiness test is reported";
  EXPECT_EQ(Text(AdEvents()[0]->parameters, "event_type"), "is_ready");
  EXPECT_EQ(Text(AdEvents()[0]->parameters, "ready"), "bool false");
  // The analytics line carries it as JSON false.
  int lines = 0;
  for (const std::string& line : engine::Analytics::desktop().lines()) {
    if (line.find("\"qorv_ad_event\"") == std::string::npos) continue;
    ++lines;
    // The closing brace in the pattern also proves that "ready" is the last parameter.
    EXPECT_NE(line.find(R"("ad_type":"reward","ready":false})"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 1);
}

TEST_F(AdvertWrappersTest, SecondShowReplacesThePendingCallback) {
  QuorlixBroker* broker = ads->broker();
  ASSERT_NE(broker, nullptr);
  std::vector<std::string> answers;
  ads->ShowReward("game_main", [&answers](bool e) { answers.push_back("first " + std::to_string(e)); }, "default");
  // One callback slot is kept, so this call replaces the first callback, which is never answered.
  // The flag prints as 1, hence "second 1".
  ads->ShowReward("game_shop", [&answers](bool e) { answers.push_back("second " + std::to_string(e)); }, "default");
  RunFrames(3);
  EXPECT_THAT(answers, ElementsAre("second 1"));
  EXPECT_EQ(ads->currentPosition(), "game_shop");
}

TEST_F(AdvertWrappersTest, SkipAnswersFalseAndTheCloseAfterItCallsNothing) {
  QuorlixBroker* broker = ads->broker();
  std::vector<bool> answers;
  ads->ShowReward("game_step", [&answers](bool e) { answers.push_back(e); }, "default");
  // A skip after a completion still answers false: the skip is what ends the advert.
  broker->RewardCompleted.Raise(QORVADManager::kRewardPlacement);
  broker->RewardSkipped.Raise(QORVADManager::kRewardPlacement);
  broker->RewardClosed.Raise(QORVADManager::kRewardPlacement);
  RunFrames(3);  // the real show's answer arrives too, and finds nothing pending
  EXPECT_THAT(answers, ElementsAre(false));
}

TEST_F(AdvertWrappersTest, DisabledWrapperLeavesTheCallbackPending) {
  std::vector<bool> answers;
  ads->ShowReward("game_revive", [&answers](bool e) { answers.push_back(e); }, "default");
  // While the object is inactive the wrapper ignores broker events, so this close neither answers
  // nor clears the callback. Once active again, a completion followed by a close answers true,
  // inside the raise itself. No frame runs in this test, so the scripted advert cannot answer
  // first.
  ads->gameObject()->SetActive(false);
  ads->broker()->RewardClosed.Raise(QORVADManager::kRewardPlacement);
  EXPECT_THAT(answers, IsEmpty());
  ads->gameObject()->SetActive(true);
  ads->broker()->RewardCompleted.Raise(QORVADManager::kRewardPlacement);
  ads->broker()->RewardClosed.Raise(QORVADManager::kRewardPlacement);
  EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(AdvertWrappersTest, AdvertEventsCarryTheirParametersInOrderAndMuteSendsNone) {
  // The position "mute" turns reporting off for the call: even the readiness event is left out.
  ads->IsRewardReady("mute", "default");
  EXPECT_THAT(AdEvents(), IsEmpty());

  // The stage is asked for through a function, and only the show event carries it. The readiness
  // event has seven keys without "stage", although the source is already set.
  ads->SetStageSource([] { return 12; });
  ads->IsRewardReady("game_main", "default");
  ads->ShowReward("game_main", nullptr, "default");
  ASSERT_EQ(AdEvents().size(), 2u);
  std::vector<std::string> readyKeys, showKeys;
  for (const auto& p : AdEvents()[0]->parameters) readyKeys.push_back(p.key);
  for (const auto& p : AdEvents()[1]->parameters) showKeys.push_back(p.key);
  EXPECT_THAT(readyKeys, ElementsAre("netstate", "position", "reason", "game_type", "event_type", "ad_type", "ready"));
  EXPECT_THAT(showKeys,
              ElementsAre("netstate", "position", "reason", "game_type", "event_type", "stage", "ad_type", "ready"));
  const auto& show = AdEvents()[1]->parameters;
  EXPECT_EQ(Text(show, "position"), "game_main");
  EXPECT_EQ(Text(show, "event_type"), "show");
  EXPECT_EQ(Text(show, "stage"), "int 12");
  EXPECT_EQ(Text(show, "ad_type"), "reward");
  EXPECT_EQ(Text(show, "ready"), "bool true");
  EXPECT_EQ(StatisticsController::Instance()->uac25Record().totalRewards, 1) << "a shown advert is counted";
}

TEST_F(AdvertWrappersTest, CloseLoadsTheNextAdvertWhichThenReportsReady) {
  std::vector<std::string> ready;
  // Listening starts after SetUp, so the load made at start-up is not counted and the single entry
  // comes from the load after the close.
  engine::ScopedConnection c = ads->OnRewardReady.Add([&ready](const std::string& p) { ready.push_back(p); });
  ads->ShowReward("game_main", nullptr, "default");
  RunFrames(3);
  // The signal passes the advert's placement name, not the position "game_main" that was given to
  // ShowReward.
  EXPECT_THAT(ready, ElementsAre("main_reward"));
  EXPECT_GT(ads->lastAdCloseTimeStamp(), 0);
}

TEST_F(AdvertWrappersTest, SecondWrapperDestroysItsOwnObject) {
  // The Ref lets the test ask whether the object is still alive after it is gone. The second
  // wrapper destroys its object while being added, with no frame needed, and the first stays the
  // instance.
  engine::Ref<engine::GameObject> copy = engine::GameObject::Create("ads copy");
  copy->AddComponent<QORVADManager>();
  EXPECT_FALSE(copy.IsAlive());
  EXPECT_EQ(QORVADManager::Instance(), ads);
}

TEST_F(AdvertWrappersTest, InterstitialsAreNeverShown) {
  for (const char* position : {"game_start", "game_quit", "game_finish"}) {
    EXPECT_FALSE(ADManager::ShowInter(position)) << position;
  }
  EXPECT_FALSE(ads->IsInterReady("game_quit", "default"));
  // The callback fails the test if it is ever run, and the empty call list shows that neither the
  // interstitial nor the banner reached the service.
  ads->ShowInter("game_quit", [] { FAIL() << "no interstitial answers"; }, false, 0.0f, "default");
  ads->ShowBanner();
  RunFrames(2);
  EXPECT_THAT(engine::Adverts::scripted().calls(), IsEmpty());
}

} // namespace
} // namespace framework_test
