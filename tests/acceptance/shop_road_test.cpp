// The shops headless: buying on the shop page and in the in-game shop, the coins landing (or
// settled by a pause or a quit), and the free-coin offer that a stay on the shop page arms.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "tests/acceptance/road_fixture.hpp"

namespace road {
namespace {

// Plays the shop through timed steps and judges it by the JSON dumps taken on the way. A test
// writes the saved prefs, hands Run its steps, then compares dumps, analytics or the prefs file
// with the amounts it expects. The paths name a widget from its window or popup down to the
// button; a card's path is the page or popup prefix plus the product name. Steps at the same time
// keep their order in the list, so a dump placed before a click shows the state without it.
constexpr const char* kShopItem = "windows/main window/menu/shop item";
constexpr const char* kHomeItem = "windows/main window/menu/home item";
constexpr const char* kPageCards = "windows/main window/content/shop page/scroll/content/";
constexpr const char* kPopCards = "popups/game shop pop/panel/scroll/content/";
constexpr const char* kShopReturn = "popups/game shop pop/panel/return button";
constexpr const char* kAddLife = "windows/main window/header/add life button";
constexpr const char* kLifeBuy = "popups/purchase life pop/panel/purchase button";
constexpr const char* kLifeClose = "popups/purchase life pop/panel/close button";
// Passed to the run as its clock and also written into the life timer's stamp, so both count from
// the same moment whatever the real date is.
constexpr long long kClock = 2000000000;

Json Click(double t, const std::string& path) { return {{"t", t}, {"click", path}}; }
Json DumpAt(double t, const std::string& file) { return {{"t", t}, {"dump", file}}; }

class ShopRoadTest : public RoadTest {
 protected:
  // Gives a null Json when the dump has no card of that name. Indexing that temporary by a key
  // gives null again, so a missing card fails the test's comparison instead of throwing.
  static Json Card(const Json& dump, const std::string& name) {
    for (const Json& card : dump["products"]) {
      if (card["name"] == name) return card;
    }
    return nullptr;
  }
  // Looks only for the text's presence, not its wording: the bought and the unbought layout of a
  // card are told apart by which of their texts the dump lists.
  static bool HasText(const Json& dump, const std::string& path) {
    for (const Json& text : dump["texts"]) {
      if (text["path"] == path) return true;
    }
    return false;
  }
};

TEST_F(ShopRoadTest, TheShopPageSellsEveryProductAndTheOneOffBundlesChangeOnceBought) {
  WritePrefs({{"coins_count", 100}});
  // Home is up well before 3 s; the page opens at once on the click.
  const auto r = Run({Click(3, kShopItem),
                      DumpAt(3.5, Path("page.json")),
                      Click(3.5, std::string(kPageCards) + "Beginner Bundle/buy button"),
                      DumpAt(3.6, Path("flying.json")),
                      // A second card waits for the window to take presses again.
                      Click(3.6, std::string(kPageCards) + "Special Bundle/buy button"),
                      DumpAt(12, Path("bought.json")),
                      Click(12, kHomeItem),
                      Click(13, kShopItem),
                      DumpAt(14, Path("again.json"))},
                     {"--clock", std::to_string(kClock)});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json page = Read("page.json");
  // Compared by index, so the order counts too: seven bundles, then seven coin packs. The names
  // also serve as lookup keys and path parts and must match letter for letter.
  const std::vector<std::string> names = {
      "Beginner Bundle",  "Special Bundle",  "Super Bundle",     "Magical Bundle", "Mega Bundle",
      "Giant Bundle",     "Legengary Bundle", "TINY COIN PACK",  "SMALL COIN PACK", "MEDIUM COIN PACK",
      "LARGE COIN PACK",  "HUGE COIN PACK",  "MEGA COIN PACK",   "GIANT COIN PACK"};
  // Stops the test on a wrong count, since the loop below indexes the dump by this list's length.
  ASSERT_EQ(page["products"].size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(page["products"][i]["name"], names[i]);
    EXPECT_EQ(page["products"][i]["purchased"], 0);
    EXPECT_EQ(page["products"][i]["shown"], true);
  }
  EXPECT_EQ(Card(page, "Legengary Bundle")["price"], "99.99");

  // The whole window is locked while the coins fly; the bundle is counted once.
  const Json flying = Read("flying.json");
  EXPECT_EQ(flying["coinsInFlight"], 4000);
  // Counted so that the loop cannot pass by finding no window buttons at all.
  int windowButtons = 0;
  for (const Json& button : flying["buttons"]) {
    if (button["path"].get<std::string>().rfind("windows/main window/", 0) == 0) {
      ++windowButtons;
      EXPECT_FALSE(button["interactable"].get<bool>()) << button["path"];
    }
  }
  EXPECT_GT(windowButtons, 3);
  EXPECT_EQ(Events(flying, "purchase").size(), 1u);

  const Json bought = Read("bought.json");
  // 100 at the start, 4000 from the first bundle and 4000 from the second make 8100, so the second
  // purchase went through once the first one's coins had landed.
  EXPECT_EQ(bought["model"]["CoinsCnt"], 8100);
  EXPECT_EQ(bought["coinsInFlight"], 0);
  // Minus one stands for unlimited lives. The prefs set no life count, so it comes from the
  // bundles.
  EXPECT_EQ(bought["lives"]["count"], -1);
  // The whole card is compared: a bundle sold once stays in the product list with its count and is
  // merely not shown, while the Special Bundle stays on view.
  EXPECT_EQ(Card(bought, "Beginner Bundle"), Json({{"name", "Beginner Bundle"}, {"price", "1.99"}, {"purchased", 1}, {"shown", false}}));
  EXPECT_EQ(Card(bought, "Special Bundle")["purchased"], 1);
  EXPECT_EQ(Card(bought, "Special Bundle")["shown"], true);
  std::vector<std::string> products;
  for (const Json& e : Events(bought, "purchase")) products.push_back(e["product"]);
  EXPECT_EQ(products, (std::vector<std::string>{"Beginner Bundle", "Special Bundle"}));
  EXPECT_EQ(bought["prefs"]["Beginner Bundle"], 1);
  // Two of each is the total over both bundles.
  for (const char* booster : {"Rocket", "Missile", "Bang", "Rainbow"}) {
    EXPECT_EQ(bought["prefs"][std::string("prop_count") + booster], 2) << booster;
  }

  // The next visit keeps both: one hidden, the other with its bought layout.
  const Json again = Read("again.json");
  EXPECT_EQ(Card(again, "Beginner Bundle")["shown"], false);
  const std::string special = std::string(kPageCards) + "Special Bundle/";
  EXPECT_TRUE(HasText(again, special + "bought/text"));
  EXPECT_FALSE(HasText(again, special + "buy button/price"));
  EXPECT_EQ(Analytics("game_shop_page_show"),
            (std::vector<Json>{{{"origin", "mainpage"}}, {{"origin", "mainpage"}}}));
}

TEST_F(ShopRoadTest, ALongEnoughStayWithoutBuyingOffersFreeCoinsOnLeaving) {
  // The time needed lies between 9 and 10.2 seconds. The last two cases stay long enough, so only
  // the purchase or the used-up count can hold the offer back.
  struct Case {
    const char* what;
    double stay;
    bool buy;
    int shopTimes;
    bool offered;
  };
  const Case cases[] = {
      {"9 s", 9.0, false, 2, false},
      {"10 s", 10.2, false, 2, true},
      {"10 s and a purchase", 10.2, true, 2, false},
      {"no offers left", 12.0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePrefs({{"free_coin_shop_times", c.shopTimes}});
    std::vector<Json> lines = {Click(3, kShopItem)};
    if (c.buy) lines.push_back(Click(4, std::string(kPageCards) + "TINY COIN PACK/buy button"));
    lines.push_back(Click(3 + c.stay, kHomeItem));
    // Taken a second and a half after leaving, to give the offer time to open.
    lines.push_back(DumpAt(3 + c.stay + 1.5, Path("left.json")));
    const auto r = Run(lines, {"--clock", std::to_string(kClock)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json left = Read("left.json");
    // Proves that the home click took effect, so an empty popup list means no offer rather than a
    // shop page still open.
    EXPECT_EQ(left["mainPage"], 1);
    EXPECT_EQ(left["popups"], c.offered ? Json::array({"free coins shop pop"}) : Json::array());
  }
}

TEST_F(ShopRoadTest, TwoShortStaysDoNotAddUpToAnOffer) {
  WritePrefs({});
  // Two stays of 6 seconds, 3 to 9 and 10 to 16. Together they make 12, which would earn the offer
  // if the time were carried over.
  const auto r = Run({Click(3, kShopItem), Click(9, kHomeItem), Click(10, kShopItem), Click(16, kHomeItem),
                      DumpAt(18, Path("left.json"))},
                     {"--clock", std::to_string(kClock)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("left.json")["popups"], Json::array());
}

TEST_F(ShopRoadTest, TheInGameShopSellsCoinPacksAndReturnsToThePopupThatOpenedIt) {
  // No life and too few coins for one, so the purchase button leads to the shop. The life timer
  // starts at the run's own clock, with no waiting time already served.
  WritePrefs({{"life_count", 0}, {"coins_count", 500}, {"life_timer_start_stamp", std::to_string(kClock)}});
  const auto r = Run({Click(3, kAddLife),
                      Click(4, kLifeBuy),
                      DumpAt(5, Path("shop.json")),
                      Click(5, std::string(kPopCards) + "SMALL COIN PACK/buy button"),
                      DumpAt(5.1, Path("flying.json")),
                      // Return waits for the fly-in.
                      Click(5.1, kShopReturn),
                      DumpAt(10, Path("back.json")),
                      Click(10, kLifeClose),
                      DumpAt(11, Path("home.json"))},
                     {"--clock", std::to_string(kClock)});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json shop = Read("shop.json");
  EXPECT_EQ(shop["popups"], Json::array({"game shop pop"}));
  ASSERT_EQ(shop["products"].size(), 7u);
  EXPECT_EQ(shop["products"][0]["name"], "TINY COIN PACK");
  EXPECT_EQ(shop["products"][6]["name"], "GIANT COIN PACK");

  const Json flying = Read("flying.json");
  EXPECT_EQ(flying["coinsInFlight"], 2000);
  // Without this flag the check would also pass if the return button were missing from the dump.
  bool returnSeen = false;
  for (const Json& button : flying["buttons"]) {
    if (button["path"] == kShopReturn) {
      returnSeen = true;
      EXPECT_FALSE(button["interactable"].get<bool>());
    }
  }
  EXPECT_TRUE(returnSeen);

  const Json back = Read("back.json");
  EXPECT_EQ(back["popups"], Json::array({"purchase life pop"}));
  // The cache holds the popups stacked under the visible one as well. One entry means the shop has
  // left the stack and is not just hidden.
  EXPECT_EQ(back["popupCache"], Json::array({"purchase life pop"}));
  // 500 at the start plus the pack's 2000.
  EXPECT_EQ(back["model"]["CoinsCnt"], 2500);
  EXPECT_EQ(back["products"], Json::array());
  EXPECT_EQ(Read("home.json")["popups"], Json::array());
  EXPECT_EQ(Analytics("game_shop_page_show"), (std::vector<Json>{{{"origin", "lifesupply"}}}));
}

TEST_F(ShopRoadTest, APauseOrAQuitDuringTheFlyInLeavesEveryCoinInTheStore) {
  for (const char* stop : {"pause", "quit"}) {
    SCOPED_TRACE(stop);
    WritePrefs({{"coins_count", 0}});
    const auto r = Run({Click(3, kShopItem), Click(3.5, std::string(kPageCards) + "GIANT COIN PACK/buy button"),
                        {{"t", 3.7}, {stop, true}}},
                       {"--clock", std::to_string(kClock), "--seconds", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Reads the saved file rather than a dump, because what counts is what the next start would
    // load. The stop comes 0.2 seconds after the purchase, and the pack's full 80000 must be
    // there.
    std::ifstream in(dir / "data" / "prefs.json");
    EXPECT_EQ(Json::parse(in)["coins_count"], 80000);
  }
}

} // namespace
} // namespace road
