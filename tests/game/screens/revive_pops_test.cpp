// The two revive offers over a level out of steps: what they cost, what they give, and that
// every press counts once.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/results/game_fail_after_pop.hpp"
#include "game/screens/results/game_fail_first_pop.hpp"
#include "game/screens/results/revive_item_display.hpp"
#include "tests/game/screens/screens_scene.hpp"
#include "tests/support/analytics_param.hpp"

namespace Test_Version::testing {
namespace {

using Press = engine::Button::PressResult;

// Popup object names: ShowOffer opens the offers by them and the cache lists are compared with
// them. One test also compares the pointers themselves to tell which offer a case is about, so a
// case has to hold the constant and not a copy of its text.
constexpr const char* kFirst = "game fail first pop";
constexpr const char* kAfter = "game fail after pop";
// The button paths follow the tree that the base SetUp and AddPopups build: canvas, popups, the
// popup's object, its panel, the button. A rename there has to be made here too.
constexpr const char* kFirstBuy = "canvas/popups/game fail first pop/panel/purchase button";
constexpr const char* kFirstAdvert = "canvas/popups/game fail first pop/panel/reward button";
constexpr const char* kFirstClose = "canvas/popups/game fail first pop/panel/close button";
constexpr const char* kAfterBuy = "canvas/popups/game fail after pop/panel/purchase button";
constexpr const char* kAfterClose = "canvas/popups/game fail after pop/panel/close button";

// Stands for "game retry pop": keeps what each show was given and the state it found.
class RetryPop final : public UIPopBase {
 public:
  void beforeShow(const ParamMapPtr& parameter) override {
    // -1 records a show that came without a parameter or without "win streak" in it, so that it
    // can't pass for a streak of 0.
    const int* streak = parameter ? parameter->Get<int>("win streak") : nullptr;
    streaks.push_back(streak != nullptr ? *streak : -1);
    statesAtShow.push_back(_ApplicationModel::CurrGameState());
  }
  std::vector<int> streaks;
  std::vector<GameState> statesAtShow;
};

using engine::testing::Param;

// Adds both offers, a recording retry popup, analytics and the advert manager to the base scene.
// Tests put the model into the state they need, show an offer, press its buttons and read the
// effects back from the model, the popup cache and the recorded events.
class RevivePopsTest : public ScreensSceneTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which builds one plain popup for each name in this list. The shop
    // opens when coins run short, the other after a later offer has been paid.
    extraPopups = {"game shop pop", "game use prop"};
    ScreensSceneTest::SetUp();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
    RunFrames(1);
  }

  // The base SetUp calls this before it adds the PopupManager, so the popups are in place when the
  // manager arrives. PopPanel returns the panel, and panel->parent() leads back to the popup's own
  // object, which is where the popup component goes.
  void AddPopups(engine::Transform* parent) override {
    engine::Transform* panel = PopPanel(kFirst, parent);
    first = panel->parent()->gameObject()->AddComponent<_GameFailFirstPop>();
    first->purchaseBtn = MakeButton("purchase button", panel);
    first->rewardBtn = MakeButton("reward button", panel);
    first->closeBtn = MakeButton("close button", panel);
    first->reviveStepTex = MakeText("steps", panel);
    first->purchaseCostTex = MakeText("cost", panel);

    panel = PopPanel(kAfter, parent);
    after = panel->parent()->gameObject()->AddComponent<_GameFailAfterPop>();
    after->purchaseBtn = MakeButton("purchase button", panel);
    after->closeBtn = MakeButton("close button", panel);
    after->purchaseCostTex = MakeText("cost", panel);
    // ItemText reads these names back, so the expected strings of the later offer, such as "x3
    // pixie", depend on them.
    after->displaySprites = {"steps", "pixie", "thunder", "copter"};
    engine::GameObject* two = engine::GameObject::CreateUI("two items", panel);
    engine::GameObject* three = engine::GameObject::CreateUI("three items", panel);
    after->_2ItemDisplay = two;
    after->_3ItemDisPlay = three;
    // Taken by reference, so the assignment fills the popup's own slots. Each slot gets an item
    // object of its own, under the row it belongs to.
    for (auto& slot : after->_2ItemDisplays) slot = Item(two->transform());
    for (auto& slot : after->_3ItemDisplays) slot = Item(three->transform());

    // The object must bear this name, since closing an offer opens "game retry pop" and the cache
    // is checked for it.
    engine::GameObject* retryObject = engine::GameObject::CreateUI("game retry pop", parent);
    retryObject->AddComponent<engine::CanvasGroup>();
    engine::GameObject::CreateUI("panel", retryObject->transform());
    retry = retryObject->AddComponent<RetryPop>();
  }

  static engine::Transform* PopPanel(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    object->AddComponent<engine::CanvasGroup>();
    return engine::GameObject::CreateUI("panel", object->transform())->transform();
  }
  static engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Button>();
  }
  static engine::Text* MakeText(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Text>();
  }
  // ItemText reads both children, so neither the count nor the icon may be left unset.
  static _ReviveItemDisplay* Item(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI("item", parent);
    auto* item = object->AddComponent<_ReviveItemDisplay>();
    item->countTex = MakeText("count", object->transform());
    item->displayItem = engine::GameObject::CreateUI("icon", object->transform())->AddComponent<engine::Image>();
    return item;
  }

  // A level in play whose steps ran out: the state is Fail, as level play leaves it.
  void FailLevel(int attempts, int revivesTaken) {
    // Runs the real start of a level first and only then overwrites the counters, so nothing the
    // start does to them can show up in a test. With 0 steps left, the steps found after a revive
    // are exactly what the offer gave.
    OpenLevel();
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // the same test may come from here.
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(0.5);
    _ApplicationModel::SetStartTimesThisLevel(attempts);
    _ApplicationModel::SetReviveTimesThisGame(revivesTaken);
    _ApplicationModel::SetSurplusStep(0);
    _ApplicationModel::SetCurrGameState(GameState::Fail);
  }

  void ShowOffer(const char* name) {
    // Goes through the popup cache, because the tests check what is left in it. The half second
    // lets the popup come up before a button is pressed.
    PopupExtensions::ShowPopWithCache(popups, name);
    RunSeconds(0.5);
  }

  // Gives pointers to the recorded events rather than copies. The record goes on growing through a
  // test, so loops that check several cases compare with a count taken beforehand.
  static std::vector<const engine::JsonLinesAnalytics::Event*> Events(const std::string& name) {
    std::vector<const engine::JsonLinesAnalytics::Event*> out;
    for (const auto& e : engine::Analytics::desktop().events()) {
      if (e.name == name) out.push_back(&e);
    }
    return out;
  }

  // Names of the revive's coin events, in the order sent.
  static std::vector<std::string> CoinEvents() {
    std::vector<std::string> out;
    for (const auto& e : engine::Analytics::desktop().events()) {
      // Each entry joins the name with the fields that matter, as in "game_revive_button_click
      // success" or "consume_coin 900 game_revive". A single comparison then checks the order, the
      // number and the content of the events.
      if (e.name == "game_revive_button_click") out.push_back(e.name + " " + Param(e, "result"));
      if (e.name == "consume_coin") out.push_back(e.name + " " + Param(e, "coin_num") + " " + Param(e, "product_type"));
    }
    return out;
  }

  // Joins count and sprite name, as in "x3 pixie".
  std::string ItemText(const engine::Ref<_ReviveItemDisplay>& item) const {
    return item->countTex->text() + " " + item->displayItem->sprite();
  }

  _GameFailFirstPop* first = nullptr;
  _GameFailAfterPop* after = nullptr;
  RetryPop* retry = nullptr;
};

// Steps grow with the attempts at the level while the price stays at 900. Attempts 5 and 6 sit on
// either side of a change, from +10 to +15, and 40 shows that the offer stays at +30 from 9 on.
TEST_F(RevivePopsTest, FirstOfferStepsFollowTheAttemptsAtTheLevel) {
  struct Case {
    int attempts;
    const char* steps;
  };
  OpenLevel();
  for (Case c : {Case{1, "+5"}, Case{5, "+10"}, Case{6, "+15"}, Case{9, "+30"}, Case{40, "+30"}}) {
    SCOPED_TRACE(c.attempts);
    _ApplicationModel::SetStartTimesThisLevel(c.attempts);
    ShowOffer(kFirst);
    EXPECT_EQ(first->reviveStepTex->text(), c.steps);
    EXPECT_EQ(first->purchaseCostTex->text(), "900");
    EXPECT_EQ(_ApplicationModel::ShopEnterSource(), "revive");
    // Clears the cache as well as the screen, so the next round is a new show that reads the new
    // attempts.
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
  }
}

// 2000 coins would pay for two revives at 900, so a second payment would not be stopped by lack of
// money and would leave 200 instead of 1100.
TEST_F(RevivePopsTest, FirstOfferCoinsPayOnceAndReviveWithoutBoosters) {
  FailLevel(1, 0);
  _ApplicationModel::SetCoinsCnt(2000);
  ShowOffer(kFirst);

  ASSERT_EQ(engine::Button::PressPath(kFirstBuy), Press::Pressed);
  first->purchaseBtn->Press();  // a second press in the same show
  // The results of these presses are not checked, only their effects. An advert revive would raise
  // the revive count and the steps, and a close would open the retry popup.
  first->rewardBtn->Press();
  first->closeBtn->Press();
  RunSeconds(0.5);

  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 1100);
  EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), 1);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 5);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_EQ(CoinEvents(), (std::vector<std::string>{"game_revive_button_click success", "consume_coin 900 game_revive"}));
  ASSERT_EQ(Events("game_revive_button_click").size(), 1u);
  // The scene sets level id 5 and the event carries 6, one more than the id.
  EXPECT_EQ(Param(*Events("game_revive_button_click")[0], "stage"), "6");
  EXPECT_EQ(popups->CurrShowCount(), 0);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  // The first offer gives steps alone, so the booster popup stays shut and the level is back in
  // play at once.
  EXPECT_FALSE(Showing("game use prop"));
  EXPECT_TRUE(retry->streaks.empty());
}

// One coin short, 899 or 1899, sends the player to the shop, and the exact price is then enough.
// Each case presses buy in two shows, so the block on repeated presses has to end when the offer
// is shown again.
TEST_F(RevivePopsTest, ShortOfCoinsOpensTheShopAndTheOfferWorksAgainWhenItCloses) {
  struct Case {
    const char* pop;
    const char* buy;
    int revivesTaken;
    int cost;
  };
  for (Case c : {Case{kFirst, kFirstBuy, 0, 900}, Case{kAfter, kAfterBuy, 1, 1900}}) {
    SCOPED_TRACE(c.pop);
    FailLevel(3, c.revivesTaken);
    _ApplicationModel::SetCoinsCnt(c.cost - 1);
    ShowOffer(c.pop);
    // Events pile up over both rounds. The second round starts with three entries already there,
    // the fail, the success and the payment of the first, so only what follows this count is
    // compared.
    const std::size_t clicksBefore = CoinEvents().size();

    ASSERT_EQ(engine::Button::PressPath(c.buy), Press::Pressed);
    RunSeconds(0.5);
    EXPECT_TRUE(Showing("game shop pop"));
    // The offer stays in the cache beneath the shop, which is what lets it come back when the shop
    // closes.
    EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{c.pop, "game shop pop"}));
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), c.cost - 1);
    EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), c.revivesTaken);
    // Kept in a variable because CoinEvents returns a new vector each time, and begin and end must
    // come from the same one.
    const std::vector<std::string> sent = CoinEvents();
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(clicksBefore), sent.end()),
              std::vector<std::string>{"game_revive_button_click fail"});
    EXPECT_EQ(_ApplicationModel::ShopEnterSource(), "revive");

    // Coins bought in the shop; closing it shows the offer again, ready for a press.
    _ApplicationModel::SetCoinsCnt(c.cost);
    // Dismisses the shop alone. Clearing the whole cache here would drop the waiting offer too.
    PopupExtensions::DismissPopWithCache(popups, "game shop pop");
    RunSeconds(0.5);
    ASSERT_TRUE(Showing(c.pop));
    ASSERT_EQ(engine::Button::PressPath(c.buy), Press::Pressed);
    RunSeconds(0.5);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);
    EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), c.revivesTaken + 1);
    EXPECT_EQ(_ApplicationModel::SurplusStep(), 5);
    PopupExtensions::DismissAllPopClearCache(popups);
    // The revived level is still running, so it is ended and the main window shown before the next
    // round opens a level again.
    manager->EndGame();
    windows->ShowWindow("main window");
    RunSeconds(1.0);
  }
}

// Attempt 6 gives 15 steps, as it does for coins. The daily count goes from 2 to 3 and the event
// carries the new value. The balance of 5000 could pay the price, so unchanged coins show that the
// purchase press was ignored.
TEST_F(RevivePopsTest, AdvertWatchedToTheEndRevivesOnce) {
  FailLevel(6, 0);
  _ApplicationModel::SetDailyRewardReviveTimes(2);
  _ApplicationModel::SetCoinsCnt(5000);
  // The outcome has to be set before the press that asks for the advert.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ShowOffer(kFirst);

  ASSERT_EQ(engine::Button::PressPath(kFirstAdvert), Press::Pressed);
  first->rewardBtn->Press();
  first->purchaseBtn->Press();
  RunFrames(3);

  EXPECT_EQ(engine::Adverts::scripted().calls().size(), 1u);
  EXPECT_EQ(_ApplicationModel::DailyRewardReviveTimes(), 3);
  ASSERT_EQ(Events("game_reivevideo_button_click").size(), 1u);
  EXPECT_EQ(Param(*Events("game_reivevideo_button_click")[0], "count"), "3");
  EXPECT_EQ(Param(*Events("game_reivevideo_button_click")[0], "stage"), "6");
  EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), 1);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 15);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 5000);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_EQ(popups->CurrShowCount(), 0);
}

// All outcomes run within one show, with no dismissal between them. Each round therefore proves
// that the press before it, whose advert gave nothing, did not use up the offer.
TEST_F(RevivePopsTest, AdvertClosedEarlyOrNotReadyLeavesTheOfferWorking) {
  FailLevel(1, 0);
  ShowOffer(kFirst);
  for (engine::AdvertOutcome outcome : {engine::AdvertOutcome::Close, engine::AdvertOutcome::Skip,
                                        engine::AdvertOutcome::None}) {
    SCOPED_TRACE(engine::ToString(outcome));
    engine::Adverts::SetNextOutcome(outcome);
    ASSERT_EQ(engine::Button::PressPath(kFirstAdvert), Press::Pressed);
    RunFrames(3);
    EXPECT_TRUE(Showing(kFirst));
    EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), 0);
    EXPECT_EQ(_ApplicationModel::SurplusStep(), 0);
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  }
  // The sink keeps every line since SetUp, so this can be checked once after the loop.
  EXPECT_TRUE(Logged("ad is not ready"));
  EXPECT_TRUE(Events("game_reivevideo_button_click").empty());

  // Still one press to give.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ASSERT_EQ(engine::Button::PressPath(kFirstAdvert), Press::Pressed);
  RunFrames(3);
  EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), 1);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 5);
}

// Closing turns the offer down: the retry popup replaces it in the cache and the level ends. 5000
// coins cover either price, 900 or 2900, so a purchase that slipped through would show in the
// balance.
TEST_F(RevivePopsTest, CloseOpensTheRetryPopWithTheStreakLostAndEndsTheLevelOnceAfterItShows) {
  struct Case {
    const char* pop;
    const char* close;
    int revivesTaken;
  };
  for (Case c : {Case{kFirst, kFirstClose, 0}, Case{kAfter, kAfterClose, 2}}) {
    SCOPED_TRACE(c.pop);
    FailLevel(1, c.revivesTaken);
    _ApplicationModel::SetCoinsCnt(5000);
    ShowOffer(c.pop);
    // The event record and the retry popup outlive a round, so the finishes are counted as a
    // difference and the popup's lists are emptied.
    const std::size_t finishes = Events("game_finish").size();
    retry->streaks.clear();
    retry->statesAtShow.clear();

    ASSERT_EQ(engine::Button::PressPath(c.close), Press::Pressed);
    // Unchecked, because the popup may already be closing. What matters is that neither press adds
    // a finish, a show or a payment.
    engine::Button::PressPath(c.close);
    engine::Button::PressPath(c.pop == kFirst ? kFirstBuy : kAfterBuy);
    RunSeconds(0.5);

    // Exactly one show, and with a real 0; a missing parameter would have been recorded as -1.
    EXPECT_EQ(retry->streaks, std::vector<int>{0});
    // The level was still failing when the retry popup showed; it ended after.
    EXPECT_EQ(retry->statesAtShow, std::vector<GameState>{GameState::Fail});
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
    ASSERT_EQ(Events("game_finish").size(), finishes + 1);
    EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game retry pop"});
    EXPECT_FALSE(Showing(c.pop));
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 5000);
    EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), 0);  // zeroed by the level's end
    PopupExtensions::DismissAllPopClearCache(popups);
    windows->ShowWindow("main window");
    RunSeconds(1.0);
  }
}

// The price rises by 1000 for each revive taken, from 1900 after one to 4900 after four, and stays
// there, as the case with 9 shows. Steps depend on the attempts instead: 1 gives 5, 5 gives 10, 6
// gives 15. Only the offer after one revive uses the row of two items.
TEST_F(RevivePopsTest, LaterOfferPriceAndItemsFollowTheRevivesTaken) {
  struct Case {
    int revivesTaken;
    int attempts;
    const char* cost;
    bool threeItems;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases{
      {1, 1, "1900", false, {"+5 steps", "x3 pixie"}},
      {2, 1, "2900", true, {"+5 steps", "x2 copter", "x3 pixie"}},
      {3, 5, "3900", true, {"+10 steps", "x2 copter", "x2 thunder"}},
      {4, 6, "4900", true, {"+15 steps", "x2 thunder", "x3 pixie"}},
      {9, 1, "4900", true, {"+5 steps", "x2 thunder", "x3 pixie"}},
  };
  OpenLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revivesTaken);
    _ApplicationModel::SetReviveTimesThisGame(c.revivesTaken);
    _ApplicationModel::SetStartTimesThisLevel(c.attempts);
    ShowOffer(kAfter);
    // The logged level count is one less than the attempts, so the third case expects "gameCnt: 3
    // levelCnt: 4". The pairs differ in every case, so a line from an earlier round can't satisfy
    // a later one.
    EXPECT_TRUE(Logged("gameCnt: " + std::to_string(c.revivesTaken) + " levelCnt: " + std::to_string(c.attempts - 1)));
    EXPECT_EQ(after->purchaseCostTex->text(), c.cost);
    // The rows exclude each other: one is active and the other is not.
    EXPECT_EQ(after->_2ItemDisplay->activeSelf(), !c.threeItems);
    EXPECT_EQ(after->_3ItemDisPlay->activeSelf(), c.threeItems);
    std::vector<std::string> shown;
    if (c.threeItems) {
      // Compared in slot order, so items in the wrong places fail too.
      for (const auto& item : after->_3ItemDisplays) shown.push_back(ItemText(item));
    } else {
      for (const auto& item : after->_2ItemDisplays) shown.push_back(ItemText(item));
    }
    EXPECT_EQ(shown, c.items);
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
  }
}

// The price follows the two revives taken before the purchase: 6000 less 2900 leaves 3100, and the
// count then becomes 3. The 3100 left could pay 2900 again, so the balance also shows that the
// second press did nothing.
TEST_F(RevivePopsTest, LaterOfferCoinsPayOnceAndHandTheBoostersToTheGameWindow) {
  FailLevel(1, 2);
  _ApplicationModel::SetCoinsCnt(6000);
  ShowOffer(kAfter);

  ASSERT_EQ(engine::Button::PressPath(kAfterBuy), Press::Pressed);
  after->purchaseBtn->Press();
  after->closeBtn->Press();
  RunSeconds(0.5);

  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 3100);
  EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), 3);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 5);
  EXPECT_EQ(CoinEvents(), (std::vector<std::string>{"game_revive_button_click success", "consume_coin 2900 game_revive"}));
  // The boosters come through the booster-use popup, which sets Playing itself.
  EXPECT_TRUE(Showing("game use prop"));
  EXPECT_FALSE(Showing(kAfter));
  EXPECT_TRUE(retry->streaks.empty());
}

// No level is opened, so the offers stand over the main window. With 9000 coins the price can't be
// the obstacle. The popup still closes and leaves the cache, but no coins go, no revive is counted
// and no click event is sent.
TEST_F(RevivePopsTest, WithoutTheGameWindowNoReviveIsPaidOrCounted) {
  struct Case {
    const char* pop;
    const char* buy;
    int revivesTaken;
  };
  _ApplicationModel::SetCoinsCnt(9000);
  for (Case c : {Case{kFirst, kFirstBuy, 0}, Case{kAfter, kAfterBuy, 1}}) {
    SCOPED_TRACE(c.pop);
    _ApplicationModel::SetReviveTimesThisGame(c.revivesTaken);
    ShowOffer(c.pop);  // over the main window
    ASSERT_EQ(engine::Button::PressPath(c.buy), Press::Pressed);
    RunSeconds(0.5);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 9000);
    EXPECT_EQ(_ApplicationModel::ReviveTimesThisGame(), c.revivesTaken);
    EXPECT_EQ(popups->CurrShowCount(), 0);
    EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  }
  EXPECT_TRUE(CoinEvents().empty());
  // Only the first offer's message is checked; the later offer is judged by its effects alone.
  EXPECT_TRUE(Logged("game fail first pop: no level in the game window to revive; nothing paid"));
}

} // namespace
} // namespace Test_Version::testing
