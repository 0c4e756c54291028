// The shop's product cards: what each product grants, the purchase limits and their layouts
// (also on the next visit), the coin fly-in's split of an amount, and one grant per press.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/haptics.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/fly/coin_flights.hpp"
#include "framework/fly/reward_shares.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/shop/product_display_controller.hpp"
#include "game/screens/shop/shop_fly_coins.hpp"
#include "tests/support/analytics_param.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

// How a fly-in of the shops splits the coins over its icons, by the fly-ins' own counter.
std::vector<int> FlyInShares(int coins) {
  // The last argument, the completion callback, is null because only the shares matter here.
  // Landing every icon in turn makes the counter hand out one share per icon, in landing order.
  std::vector<int> shares;
  const int icons = ShopFlyCoins::IconCount(coins);
  RewardShares counter(icons, coins, [&shares](int share) { shares.push_back(share); }, nullptr);
  for (int i = 0; i < icons; ++i) counter.Land();
  return shares;
}

using engine::testing::Param;
using Type = _ProductDisplayController::ProductType;

// Noon of a whole day counted from the Unix epoch, 1773144000 seconds. The expected end stamps are
// sums on this value, while the manual clock takes milliseconds, hence the factor 1000 in SetUp.
constexpr std::int64_t kNow = 20522LL * 86400 + 12 * 3600;

// Shared ground for the card tests: a frozen clock, the lives manager, ready analytics and the
// statistics component. Tests build cards with MakeCard, press them through their button and read
// the result from the model, the preferences and the recorded events.
class ShopCardsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    // Fixed before any component exists, so that a stamp such as now plus 3600 can be compared
    // exactly.
    engine::WallClock::Set(std::make_shared<engine::ManualClock>(kNow * 1000));
    lives = engine::GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    RunFrames(1);
  }

  // A card with its button, price and both layouts; the fly-in hands every share over at once
  // unless holdFlyIn keeps the completion for the test to run.
  _ProductDisplayController* MakeCard(Type type, int limit = -1, bool different = false) {
    // The card gets no parent, so its own active flag alone tells whether it is shown.
    engine::GameObject* object = engine::GameObject::CreateUI("card", nullptr);
    auto* card = object->AddComponent<_ProductDisplayController>();
    card->_productType = type;
    // A negative limit stands for no limit; 0 or more switches limiting on with that count.
    card->isPurchaseLimited = limit >= 0;
    card->maxPurchaseCnt = limit;
    card->isDifferentPurchased = different;
    card->purchaseBtn = engine::GameObject::CreateUI("buy button", object->transform())->AddComponent<engine::Button>();
    card->productPricesTex = engine::GameObject::CreateUI("price", object->transform())->AddComponent<engine::Text>();
    card->beforePurchase = engine::GameObject::CreateUI("before", object->transform());
    card->afterPurchase = engine::GameObject::CreateUI("after", object->transform());
    card->afterPurchase->SetActive(false);
    // The lambda reads holdFlyIn at the time of the press, not when the card is made. Even when
    // held, all coins are handed over during the press and only the completion waits, which lets a
    // test tell the grant from the release of the card.
    card->SetFlyCoinsAnim([this](int coins, std::function<void(int)> perCoin, std::function<void()> done) {
      flyIns.push_back(coins);
      for (int share : FlyInShares(coins)) perCoin(share);
      if (holdFlyIn) {
        pendingDone = std::move(done);
      } else {
        done();
      }
    });
    // Comes last because it lays the card out from the fields set above: type, limit and layout
    // choice.
    card->UpdateProductInfo();
    return card;
  }

  // Goes through the button and not the handler, so the card's own click wiring is part of what is
  // tested.
  static bool Press(_ProductDisplayController* card) { return card->purchaseBtn->Press(); }

  // The pointers refer to the recorder's own entries, so fetch them again after a press instead of
  // keeping an earlier result.
  std::vector<const engine::JsonLinesAnalytics::Event*> Events(const std::string& name) const {
    std::vector<const engine::JsonLinesAnalytics::Event*> out;
    for (const auto& event : engine::Analytics::desktop().events()) {
      if (event.name == name) out.push_back(&event);
    }
    return out;
  }

  // Belongs to its game object; the fixture only borrows it.
  _LifeTimerManager* lives = nullptr;
  std::vector<int> flyIns;
  bool holdFlyIn = false;
  // Filled only while holdFlyIn is set, and overwritten by the next held fly-in, so run it before
  // pressing again if its completion matters.
  std::function<void()> pendingDone;
};

// What one purchase must add. The prep time goes to each of kPrepProps and the gaming count to
// each of kGamingProps, so a count of 2 means two of all four props.
struct GrantCase {
  Type type;
  const char* name;
  int coins;
  long long lifeSeconds;  // 0: none
  long long prepSeconds;  // 0: none
  int gamingCnt;
};

// Names are compared letter by letter and are also the preference keys of the purchase counts, so
// respelling one would make its saved count start again from zero. Durations are plain seconds:
// 3600 is one hour, 720000 is 200 hours.
constexpr GrantCase kGrants[] = {
    {Type::BeginnersBundle, "Beginner Bundle", 4000, 3600, 3600, 1},
    {Type::SpecialBundle, "Special Bundle", 4000, 0, 3600, 1},
    {Type::SuperBundle, "Super Bundle", 5000, 0, 3600, 1},
    {Type::MagicalBundle, "Magical Bundle", 10000, 0, 43200, 2},
    {Type::MegaBundle, "Mega Bundle", 20000, 21600, 86400, 4},
    {Type::GiantBundle, "Giant Bundle", 50000, 43200, 259200, 10},
    {Type::LegendaryBundle, "Legengary Bundle", 100000, 129600, 720000, 24},
    {Type::_1000Coins, "TINY COIN PACK", 1000, 0, 0, 0},
    {Type::_2000Coins, "SMALL COIN PACK", 2000, 0, 0, 0},
    {Type::_5000Coins, "MEDIUM COIN PACK", 5000, 0, 0, 0},
    {Type::_10000Coins, "LARGE COIN PACK", 10000, 0, 0, 0},
    {Type::_20000Coins, "HUGE COIN PACK", 20000, 0, 0, 0},
    {Type::_40000Coins, "MEGA COIN PACK", 40000, 0, 0, 0},
    {Type::_80000Coins, "GIANT COIN PACK", 80000, 0, 0, 0},
};

// Bundles give these props unlimited time, whereas the gaming props below are given as a number of
// pieces.
constexpr PropType kPrepProps[] = {PropType::Pixie, PropType::Thunder, PropType::Copter};
constexpr PropType kGamingProps[] = {PropType::Rocket, PropType::Missile, PropType::Bang, PropType::Rainbow};

// A fresh store and model for every product.
class ShopGrantsTest : public ShopCardsTest, public ::testing::WithParamInterface<GrantCase> {};

// Starts from a full set of lives, 100 coins and 2 of each gaming prop, so a grant that overwrites
// instead of adding shows up: the beginner bundle must end at 4100 coins and 3 props.
TEST_P(ShopGrantsTest, EachProductGrantsWhatItHoldsAtOnce) {
  {
    const GrantCase& c = GetParam();
    lives->SetCachedLifeCnt(_LifeTimerManager::_maxLifeCnt);
    _ApplicationModel::SetCoinsCnt(100);
    for (PropType p : kGamingProps) _ApplicationModel::SetPropCnt(p, 2);
    // Taken after the starting balance is set, so the later difference of one belongs to the press
    // alone.
    const std::size_t coinEvents = Events("obtain_coin").size();

    _ProductDisplayController* card = MakeCard(c.type);
    EXPECT_EQ(card->productName(), c.name);
    bool completed = false;
    card->OnPurchasedAddListerner([&](bool success) { completed = success; });
    ASSERT_TRUE(Press(card));

    EXPECT_TRUE(completed);
    EXPECT_EQ(flyIns, std::vector<int>{c.coins});
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100 + c.coins);
    const auto events = Events("obtain_coin");
    ASSERT_EQ(events.size(), coinEvents + 1);
    EXPECT_EQ(Param(*events.back(), "coin_num"), std::to_string(c.coins));
    EXPECT_EQ(Param(*events.back(), "product_type"), "shop");
    // While lives are unlimited the cached count reads -1 and the end is saved as text in absolute
    // seconds. For one hour that is 1773144000 + 3600 = 1773147600.
    if (c.lifeSeconds > 0) {
      EXPECT_EQ(lives->CachedLifeCnt(), -1);
      EXPECT_EQ(engine::PlayerPrefs::GetString(_LifeTimerManager::kInfinityStampKey, ""),
                std::to_string(kNow + c.lifeSeconds));
    } else {
      EXPECT_EQ(lives->CachedLifeCnt(), _LifeTimerManager::_maxLifeCnt);
    }
    for (PropType p : kPrepProps) {
      EXPECT_EQ(_ApplicationModel::IsPropInfinityTime(p), c.prepSeconds > 0);
      if (c.prepSeconds > 0) {
        EXPECT_EQ(_ApplicationModel::getPropInfinityTime(p), kNow + c.prepSeconds);
      }
    }
    for (PropType p : kGamingProps) EXPECT_EQ(_ApplicationModel::GetPropCnt(p), 2 + c.gamingCnt);
  }
}

INSTANTIATE_TEST_SUITE_P(Products, ShopGrantsTest, ::testing::ValuesIn(kGrants),
                         [](const ::testing::TestParamInfo<GrantCase>& param) {
                           // Test name suffixes may hold only letters, digits and underscores, so
                           // the enum number is used instead of the product name with its blanks.
                           return "Type" + std::to_string(static_cast<int>(param.param.type));
                         });

// A running unlimited period is lengthened, not restarted.
TEST_F(ShopCardsTest, UnlimitedPeriodsExtendFromTheirCurrentEnd) {
  // Leaves lives running until now + 1000 and Thunder until now + 500, while Pixie has no period
  // at all. The bundle must add to the first two ends, giving now + 130600 for lives, and count
  // from now for Pixie.
  lives->AppendInfinityTime(1000);
  _ApplicationModel::setPropInfinityTime(PropType::Thunder, 500);
  ASSERT_TRUE(Press(MakeCard(Type::LegendaryBundle)));
  EXPECT_EQ(engine::PlayerPrefs::GetString(_LifeTimerManager::kInfinityStampKey, ""),
            std::to_string(kNow + 1000 + 129600));
  EXPECT_EQ(_ApplicationModel::getPropInfinityTime(PropType::Thunder), kNow + 500 + 720000);
  EXPECT_EQ(_ApplicationModel::getPropInfinityTime(PropType::Pixie), kNow + 720000);
}

TEST_F(ShopCardsTest, FlyInSplitsTheAmountOverItsIcons) {
  struct Case {
    int coins;
    int icons;
    int share;
    int last;
  };
  // Every icon but the last carries the amount divided by the icons, rounded down, and the last
  // takes what is left: 1000 over 15 gives 14 times 66, which is 924, then 76. The pairs 50000 and
  // 50001, and 80000 and 80001, sit on either side of a change in the icon count.
  for (const Case& c : {Case{1000, 15, 66, 76}, Case{2000, 15, 133, 138}, Case{4000, 21, 190, 200},
                        Case{50000, 21, 2380, 2400}, Case{50001, 37, 1351, 1365}, Case{80000, 37, 2162, 2168},
                        Case{80001, 41, 1951, 1961}, Case{100000, 41, 2439, 2440}}) {
    SCOPED_TRACE(c.coins);
    const std::vector<int> shares = FlyInShares(c.coins);
    EXPECT_EQ(ShopFlyCoins::IconCount(c.coins), c.icons);
    ASSERT_EQ(static_cast<int>(shares.size()), c.icons);
    // The last share is left out of the count, since it would equal the others whenever the amount
    // divides evenly.
    EXPECT_EQ(std::count(shares.begin(), shares.end() - 1, c.share), c.icons - 1);
    EXPECT_EQ(shares.back(), c.last);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.coins);
  }
}

// The layout after some presses, and the same on a fresh card of the same product (the next
// visit), which only has the saved count to go by.
TEST_F(ShopCardsTest, LimitsHideOrSwapTheCardAlsoOnTheNextVisit) {
  struct Case {
    const char* what;
    int limit;
    bool different;
    int presses;
    bool cardShown;
    bool beforeShown;
    bool afterShown;
  };
  // With limit 1 the flag for a different layout decides between hiding the card and swapping its
  // layouts. The hidden case still expects the first layout as shown, because activeSelf is an
  // object's own flag and ignores an inactive parent.
  for (const Case& c : {Case{"hidden after one", 1, false, 1, false, true, false},
                        Case{"bought layout after one", 1, true, 1, true, false, true},
                        Case{"two of two not yet", 2, false, 1, true, true, false},
                        Case{"no limit", -1, false, 5, true, true, false},
                        Case{"no limit with layouts", -1, true, 5, true, true, false}}) {
    SCOPED_TRACE(c.what);
    // All cases buy the same product, so a count left by the previous one would use up the next
    // limit.
    engine::PlayerPrefs::DeleteAll();
    _ProductDisplayController* card = MakeCard(Type::BeginnersBundle, c.limit, c.different);
    for (int i = 0; i < c.presses; ++i) {
      Press(card);
      card->UpdateProductInfo();  // the owner shown again
    }
    // Presses are counted for cards without a limit too, so five presses must read 5.
    EXPECT_EQ(_ApplicationModel::GetProductPurchasedCnt("Beginner Bundle"), c.presses);
    // The list is built before the loop body runs, so the second card is made after all presses
    // and lays itself out from the saved count.
    for (_ProductDisplayController* shown : {card, MakeCard(Type::BeginnersBundle, c.limit, c.different)}) {
      EXPECT_EQ(shown->gameObject()->activeSelf(), c.cardShown);
      EXPECT_EQ(shown->beforePurchase->activeSelf(), c.beforeShown);
      EXPECT_EQ(shown->afterPurchase->activeSelf(), c.afterShown);
      EXPECT_EQ(shown->IsAllPurchased(), c.limit >= 0 && c.presses >= c.limit);
      engine::Object::Destroy(shown->gameObject());
    }
    RunFrames(1);
  }
}

// The count is saved under the product's name as the player sees it, blank included.
TEST_F(ShopCardsTest, PurchaseCountIsSavedUnderTheProductName) {
  Press(MakeCard(Type::BeginnersBundle, 1));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Beginner Bundle", 0), 1);
  Press(MakeCard(Type::LegendaryBundle));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Legengary Bundle", 0), 1);
}

TEST_F(ShopCardsTest, ADoublePressGrantsOnce) {
  // Keeps the first purchase unfinished, so the second press meets a card that is still held.
  holdFlyIn = true;
  _ProductDisplayController* card = MakeCard(Type::_2000Coins);
  _ApplicationModel::SetCoinsCnt(0);
  int completions = 0;
  card->OnPurchasedAddListerner([&](bool) { ++completions; });
  Press(card);
  Press(card);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 2000);
  // The listener has already run although the fly-in's completion is still waiting: buyers are
  // told at the grant, not at the landing.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(_ApplicationModel::GetProductPurchasedCnt("SMALL COIN PACK"), 1);
  EXPECT_EQ(Events("obtain_coin").size(), 1u);

  // Once the coins have landed the card sells again; so it does when its owner shows again.
  pendingDone();
  Press(card);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 4000);
  // The purchase just made is held again, as its completion was stored and not run. Updating the
  // card releases it without that completion, so the third press takes the balance from 4000 to
  // 6000.
  card->UpdateProductInfo();
  Press(card);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 6000);
  EXPECT_EQ(completions, 3);
}

// Without an owner's fly-in the coins still reach the balance, once.
TEST_F(ShopCardsTest, WithoutAFlyInTheCoinsArriveAtOnce) {
  _ProductDisplayController* card = MakeCard(Type::_5000Coins);
  // Removes the animation that MakeCard installed. The two presses below must still leave 5000,
  // not 10000.
  card->flyCoinsAnim = nullptr;
  _ApplicationModel::SetCoinsCnt(0);
  Press(card);
  Press(card);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 5000);
}

// A card on the shops' own fly-in: the coins arrive icon by icon, the owner stays locked and
// the card held until the last icon, and a pause meanwhile credits the rest at once.
TEST_F(ShopCardsTest, TheShopFlyInCreditsIconByIconAndLocksItsOwner) {
  engine::GameObject* owner = engine::GameObject::CreateUI("shop", nullptr);
  auto* lock = owner->AddComponent<engine::CanvasGroup>();
  engine::RectTransform* target = engine::GameObject::CreateUI("coin", owner->transform())->rectTransform();
  const engine::Prefab coin = engine::Prefab::UI("coin icon", [](engine::GameObject& root) {
    root.AddComponent<engine::Image>();
  });
  // Both rounds share the owner and the saved purchase count, but each makes its own card.
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "paused" : "landed");
    _ProductDisplayController* card = MakeCard(Type::_80000Coins);
    // Replaces MakeCard's immediate animation with the real one, which needs frames to run before
    // coins are credited.
    card->SetFlyCoinsAnim([&](int coins, std::function<void(int)> perCoin, std::function<void()> done) {
      ShopFlyCoins::Fly(coin, target, lock, coins, std::move(perCoin), std::move(done));
    });
    _ApplicationModel::SetCoinsCnt(0);
    std::vector<int> credits;
    int balance = 0;
    // Turns balance changes into single credits. It is connected after the reset to 0, so that is
    // not recorded, and the scoped connection ends with the round, before the locals it captures
    // go away.
    engine::ScopedConnection watch = _ApplicationModel::onCoinsCntChanged().Add([&](int coins) {
      credits.push_back(coins - balance);
      balance = coins;
    });
    // The recorder keeps counting across rounds, so only the difference is compared.
    const int pulses = engine::Haptics::recorder().mediumCount();

    Press(card);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);
    EXPECT_FALSE(lock->interactable());
    RunSeconds(1.0);
    Press(card);  // held while its coins fly
    if (pause) {
      VelmoUtils::CoinFlights::SettleAll();
      EXPECT_EQ(_ApplicationModel::CoinsCnt(), 80000);
    }
    // Long enough for the remaining icons. In the paused round it also shows that icons settled
    // early are not credited a second time.
    RunSeconds(4.0);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 80000);
    EXPECT_TRUE(lock->interactable());
    if (!pause) {
      // Order matters as well as the sum: 36 credits of 2162, then 2168, with one haptic pulse for
      // each of the 37 icons.
      EXPECT_EQ(credits, FlyInShares(80000));
      EXPECT_EQ(engine::Haptics::recorder().mediumCount() - pulses, 37);
    }
    // The saved count carries over from the first round, so 1 and then 2 means that neither press
    // made during a flight was counted.
    EXPECT_EQ(_ApplicationModel::GetProductPurchasedCnt("GIANT COIN PACK"), pause ? 2 : 1);
    EXPECT_FALSE(card->isBtnPressed);
  }
}

TEST_F(ShopCardsTest, EveryNamedProductHasItsPriceAndANullCardHidesItself) {
  for (const auto& [type, name] : _ProductDisplayController::productNames()) {
    SCOPED_TRACE(name);
    _ProductDisplayController* card = MakeCard(type);
    // An empty string is what a name without a price would give, so it is ruled out before the
    // label is compared with the same lookup.
    EXPECT_NE(_ProductDisplayController::PriceOf(name), "");
    EXPECT_EQ(card->productPricesTex->text(), "$ " + _ProductDisplayController::PriceOf(name));
  }
  EXPECT_EQ(_ProductDisplayController::productNames().size(), 14u);
  EXPECT_EQ(MakeCard(Type::_1000Coins)->productPricesTex->text(), "$ 0.99");

  _ProductDisplayController* none = MakeCard(Type::Null);
  EXPECT_FALSE(none->gameObject()->activeSelf());
  _ApplicationModel::SetCoinsCnt(0);
  // Calls the handler directly to show that a product of type Null grants nothing even if a click
  // reaches it. No earlier card here was pressed, so the list of fly-ins must be empty.
  none->onPurchaseBtnClicked();
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 0);
  EXPECT_TRUE(flyIns.empty());
}

} // namespace
} // namespace Test_Version::testing
