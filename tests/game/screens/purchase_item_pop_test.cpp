// The booster purchase popup: what it offers for each booster, a paid purchase (a pre-level
// booster is also chosen for the coming level), the shop when the coins are short, and one
// press per show.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/begin/purchase_item_pop.hpp"
#include "tests/game/screens/screens_scene.hpp"
#include "tests/support/analytics_param.hpp"

namespace Test_Version::testing {
namespace {

using engine::testing::Param;

constexpr const char* kBegin = "game begin pop";
constexpr const char* kShop = "game shop pop";
constexpr const char* kItem = "purchase item pop";

// The purchase popup over a plain begin popup, with a plain shop; analytics on.
class PurchaseItemPopTest : public ScreensSceneTest {
 protected:
  // The extra popup names are filled in before the base SetUp, which builds the scene. One frame
  // runs before the events are counted, so whatever is logged at start-up stays out of the tests'
  // counts.
  void SetUp() override {
    extraPopups = {kBegin, kShop};
    ScreensSceneTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    RunFrames(1);
    eventsBefore = engine::Analytics::desktop().events().size();
  }

  // Builds the purchase popup by hand, with a text, picture or button for each reference it uses.
  // The references are set right after the component is added, before a test first shows it.
  void AddPopups(engine::Transform* parent) override {
    engine::GameObject* object = engine::GameObject::CreateUI(kItem, parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::Transform* panel = engine::GameObject::CreateUI("panel", object->transform())->transform();
    pop = object->AddComponent<_PurchaseItemPop>();
    pop->titleTex = Make<engine::Text>("title", panel);
    pop->hintTex = Make<engine::Text>("hint", panel);
    pop->costText = Make<engine::Text>("cost", panel);
    pop->shownProp = Make<engine::Image>("picture", panel);
    // The chained assignment also keeps the plain pointer, through which the tests press the
    // button.
    pop->purchaseBtn = buy = Make<engine::Button>("purchase button", panel);
    pop->closeBtn = close = Make<engine::Button>("close button", panel);
    // Each sprite is named after its index, so the name a test reads back tells which slot the
    // popup picked.
    for (std::size_t i = 0; i < pop->propSprites.size(); ++i) pop->propSprites[i] = "sprite " + std::to_string(i);
  }

  // The popup on top of the cache, which is the one a cached dismissal uncovers or a cached show
  // has just added.
  std::string Top() const { return PopupExtensions::PopCacheHistoryName(popups); }

  template <class T>
  static T* Make(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<T>();
  }

  // The offer for this booster over the begin popup, popped in.
  void Open(PropType type) {
    // The begin popup is shown first so that closing the offer has something to return to.
    PopupExtensions::ShowPopWithCache(popups, kBegin);
    ParamMapPtr parameter = MakeParams();
    // Stored as a PropType, the type the popup looks for under this key.
    parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, type);
    PopupExtensions::ShowPopWithCache(popups, kItem, parameter);
    // Lets the opening animation end, so that a button press that follows is not met by a popup
    // still on its way in.
    RunSeconds(0.5);
  }

  // Takes the count only after the popups have had time to go, so events from their closing belong
  // to the round before.
  void Reset() {
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
    eventsBefore = engine::Analytics::desktop().events().size();
  }

  // The events of this name since the last Reset.
  std::vector<const engine::JsonLinesAnalytics::Event*> Events(const std::string& name) const {
    std::vector<const engine::JsonLinesAnalytics::Event*> out;
    const auto& events = engine::Analytics::desktop().events();
    // Starts at the count taken at the last Reset. The pointers lead into the recorder's own list,
    // so they should be read before more events are recorded.
    for (std::size_t i = eventsBefore; i < events.size(); ++i) {
      if (events[i].name == name) out.push_back(&events[i]);
    }
    return out;
  }

  _PurchaseItemPop* pop = nullptr;
  engine::Button* buy = nullptr;
  engine::Button* close = nullptr;
  std::size_t eventsBefore = 0;
};

// Runs the offers one after another on a single popup, so a picture, price or text left over from
// the round before would show up as a mismatch.
TEST_F(PurchaseItemPopTest, EachBoosterHasItsOffer) {
  struct Case {
    PropType type;
    const char* title;
    int price;
    const char* hint;
    const char* sprite;  // "" when no picture shows
    const char* shopSource;
  };
  const Case cases[] = {
      {PropType::Pixie, "Elves", 900, "Purchase 3 Elves?", "sprite 0", "prop_Elves"},
      {PropType::Thunder, "Lighting Bomb", 900, "Purchase 3 Lighting Bomb?", "sprite 1", "prop_Lighting Bomb"},
      {PropType::Copter, "Propeller Bomb", 900, "Purchase 3 Propeller Bomb?", "sprite 2", "prop_Propeller Bomb"},
      {PropType::Rocket, "Rocket", 3900, "Purchase 3 Rocket?", "sprite 3", "prop_Rocket"},
      {PropType::Missile, "Missile", 3900, "Purchase 3 Missile?", "sprite 4", "prop_Missile"},
      {PropType::Bang, "Big Bang", 1900, "Purchase 3 Big Bang?", "sprite 5", "prop_Big Bang"},
      {PropType::Rainbow, "Rainbow", 3900, "Purchase 3 Rainbow?", "sprite 6", "prop_Rainbow"},
      // Not one booster: the shop's origin stays as it was.
      {PropType::Null, "[null]", -1, "Purchase 3 [null]?", "", "before"},
      {PropType::Pixie | PropType::Thunder, "[null]", -1, "Purchase 3 [null]?", "", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string(" ") + std::to_string(static_cast<int>(c.type)));
    Reset();
    // A marker: a real booster replaces it with its own origin, while no booster or a mask of two
    // leaves it standing.
    _ApplicationModel::SetShopEnterSource("before");
    Open(c.type);
    EXPECT_EQ(pop->titleTex->text(), c.title);
    EXPECT_EQ(pop->hintTex->text(), c.hint);
    EXPECT_EQ(pop->costText->text(), std::to_string(c.price));
    EXPECT_EQ(pop->propType(), c.type);
    EXPECT_EQ(pop->propCost(), c.price);
    EXPECT_EQ(pop->shownProp->gameObject()->activeSelf(), c.sprite[0] != '\0');
    if (c.sprite[0] != '\0') {
      EXPECT_EQ(pop->shownProp->sprite(), c.sprite);
    }
    EXPECT_EQ(_ApplicationModel::ShopEnterSource(), c.shopSource);
    // Stops the test before the first element of an empty list is read.
    ASSERT_EQ(Events("game_propbuy_pop_show").size(), 1u);
    // With no valid offer the event carries "null", whereas the title on screen reads "[null]".
    EXPECT_EQ(Param(*Events("game_propbuy_pop_show")[0], "name"), c.price < 0 ? "null" : c.title);
  }
}

TEST_F(PurchaseItemPopTest, AShowWithoutABoosterKeepsTheLastOffer) {
  Open(PropType::Bang);
  PopupExtensions::DismissPopWithCache(popups, kItem);
  RunSeconds(0.5);
  for (bool wrongType : {false, true}) {
    SCOPED_TRACE(wrongType ? "an int under the key" : "no map");
    // Stays null in the first round, which makes it the show without any map.
    ParamMapPtr parameter;
    if (wrongType) {
      parameter = MakeParams();
      // A bare int and not a PropType: it is turned down for its type, whatever its value.
      parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, 8);
    }
    PopupExtensions::ShowPopWithCache(popups, kItem, parameter);
    RunSeconds(0.5);
    EXPECT_EQ(pop->titleTex->text(), "Big Bang");
    EXPECT_EQ(pop->propType(), PropType::Bang);
    EXPECT_EQ(pop->propCost(), 1900);
    // Closes the offer so that the next round is a new show.
    close->Press();
    RunSeconds(0.5);
  }
}

// The price leaves the coins, three go onto the count, and the mask changes only for a pre-level
// booster. For Pixie, 900 - 900 leaves 0 coins, so an exact amount is enough; the count goes from
// 2 to 5, and Pixie joins the Copter already chosen.
TEST_F(PurchaseItemPopTest, EnoughCoinsPayOnceAddThreeAndChooseAPreLevelBooster) {
  struct Case {
    PropType type;
    int coinsBefore;
    PropType selectedBefore;
    int countBefore;
    PropType selectedAfter;
    const char* name;
  };
  const Case cases[] = {
      {PropType::Thunder, 1000, PropType::Null, 0, PropType::Thunder, "Lighting Bomb"},
      {PropType::Pixie, 900, PropType::Copter, 2, PropType::Pixie | PropType::Copter, "Elves"},
      // An in-level booster is bought, never chosen.
      {PropType::Bang, 2000, PropType::Copter, 0, PropType::Copter, "Big Bang"},
      {PropType::Rainbow, 3900, PropType::Null, 1, PropType::Null, "Rainbow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    _ApplicationModel::SetCoinsCnt(c.coinsBefore);
    _ApplicationModel::SetPropCnt(c.type, c.countBefore);
    // Chosen before the purchase, to show that a new choice is added to the mask and does not
    // replace it.
    _ApplicationModel::SetSelectedPropMask(c.selectedBefore);
    Open(c.type);
    const int price = _PurchaseItemPop::OfferFor(c.type).cost;

    ASSERT_TRUE(buy->Press());
    buy->Press();  // before it is gone: pays nothing more
    // Close after a purchase must do nothing either: a second dismissal could take the begin popup
    // off the cache too.
    close->Press();
    RunSeconds(0.5);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), c.coinsBefore - price);
    EXPECT_EQ(_ApplicationModel::GetPropCnt(c.type), c.countBefore + 3);
    EXPECT_EQ(_ApplicationModel::SelectedPropMask(), c.selectedAfter);
    EXPECT_EQ(Top(), kBegin);
    EXPECT_TRUE(Showing(kBegin));
    EXPECT_FALSE(Showing(kItem));

    ASSERT_EQ(Events("store_purchase_click").size(), 1u);
    EXPECT_EQ(Param(*Events("store_purchase_click")[0], "name"), c.name);
    EXPECT_EQ(Param(*Events("store_purchase_click")[0], "result"), "success");
    // One event for two presses confirms that the second press did not pay, even where the coins
    // would have been too few anyway.
    ASSERT_EQ(Events("consume_coin").size(), 1u);
    EXPECT_EQ(Param(*Events("consume_coin")[0], "coin_num"), std::to_string(price));
    EXPECT_EQ(Param(*Events("consume_coin")[0], "product_type"), c.name);
    ASSERT_EQ(Events("prop_obtain").size(), 1u);
    EXPECT_EQ(Param(*Events("prop_obtain")[0], "origin"), "purchase");
    EXPECT_EQ(Param(*Events("prop_obtain")[0], "num"), "3");
  }
}

// Shown without the cache, a purchase cannot close it: the popup stays, and must not sell again.
TEST_F(PurchaseItemPopTest, OnePurchasePerShowEvenWhileThePopupStays) {
  _ApplicationModel::SetCoinsCnt(5000);
  _ApplicationModel::SetPropCnt(PropType::Thunder, 0);
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, PropType::Thunder);
  // Going straight to the manager keeps the popup out of the cache, and the purchase closes only
  // through the cache.
  popups->ShowPop(kItem, parameter);
  RunSeconds(0.5);
  ASSERT_TRUE(buy->Press());
  RunSeconds(0.5);
  ASSERT_TRUE(Showing(kItem));
  // 4100 coins are left, enough for another 900, so only the rule of one press per show can stop
  // this purchase.
  buy->Press();
  close->Press();
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 4100);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Thunder), 3);
  EXPECT_EQ(Events("consume_coin").size(), 1u);

  // The next show sells again.
  popups->DismissPop(kItem);
  RunSeconds(0.5);
  // The same map serves again: the first show left the booster in it. This second purchase takes
  // 4100 to 3200 coins and the count from 3 to 6.
  popups->ShowPop(kItem, parameter);
  RunSeconds(0.5);
  ASSERT_TRUE(buy->Press());
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 3200);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Thunder), 6);
}

TEST_F(PurchaseItemPopTest, ShortOfCoinsOpensTheShopAndItsCloseBringsTheOfferBack) {
  // 900 short of the 3900 that Rocket costs.
  _ApplicationModel::SetCoinsCnt(3000);
  _ApplicationModel::SetPropCnt(PropType::Rocket, 0);
  Open(PropType::Rocket);
  ASSERT_TRUE(buy->Press());
  buy->Press();
  close->Press();  // the shop is coming: this popup does not close under it
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 3000);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Rocket), 0);
  // The offer stays in the cache beneath the shop, which is what lets the shop's close bring it
  // back.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{kBegin, kItem, kShop}));
  EXPECT_EQ(_ApplicationModel::ShopEnterSource(), "prop_Rocket");
  ASSERT_EQ(Events("store_purchase_click").size(), 1u);
  // The click is logged even when it fails, but no coins are reported as spent.
  EXPECT_EQ(Param(*Events("store_purchase_click")[0], "result"), "fail");
  EXPECT_TRUE(Events("consume_coin").empty());

  // Coins bought in the shop: the offer shown again sells, once.
  _ApplicationModel::SetCoinsCnt(4000);
  // Uncovering the offer counts as a new show: it can sell again, and it still holds Rocket though
  // no parameter is passed here.
  PopupExtensions::DismissPopWithCache(popups, kShop);
  RunSeconds(0.5);
  ASSERT_EQ(Top(), kItem);
  EXPECT_EQ(pop->titleTex->text(), "Rocket");
  ASSERT_TRUE(buy->Press());
  buy->Press();
  RunSeconds(0.5);
  // 4000 - 3900; a second payment is ruled out both here and by the count of 3.
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Rocket), 3);
  // Rocket is bought but not chosen for the coming level.
  EXPECT_EQ(_ApplicationModel::SelectedPropMask(), PropType::Null);
  EXPECT_EQ(Top(), kBegin);
}

TEST_F(PurchaseItemPopTest, CloseBuysNothingAndShowsWhatItCovered) {
  // More than the 900 that Copter costs, so it is the close and not a lack of coins that stops the
  // purchase.
  _ApplicationModel::SetCoinsCnt(2000);
  _ApplicationModel::SetPropCnt(PropType::Copter, 0);
  Open(PropType::Copter);
  ASSERT_TRUE(close->Press());
  close->Press();
  buy->Press();  // after Close in the same frame: nothing bought
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 2000);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Copter), 0);
  EXPECT_EQ(_ApplicationModel::SelectedPropMask(), PropType::Null);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kBegin});
  EXPECT_TRUE(Showing(kBegin));
  // The late press is dropped before anything is logged, unlike a purchase that fails for lack of
  // coins.
  EXPECT_TRUE(Events("store_purchase_click").empty());
}

// Its price would be -1: a purchase must not pay the player or count a booster of no kind.
TEST_F(PurchaseItemPopTest, NoBoosterOnOfferSellsNothing) {
  _ApplicationModel::SetCoinsCnt(500);
  Open(PropType::Null);
  buy->Press();
  RunSeconds(0.5);
  // Paying a price of -1 would have made this 501.
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 500);
  EXPECT_EQ(Top(), kItem);
  EXPECT_TRUE(Logged("purchase item pop: no booster on offer; nothing paid"));
  // The refused purchase does not use up the one press of this show, or the player would be stuck
  // in the popup.
  EXPECT_TRUE(close->Press());  // still closable
  RunSeconds(0.5);
  EXPECT_EQ(Top(), kBegin);
}

} // namespace
} // namespace Test_Version::testing
