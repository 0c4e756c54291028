// The lives popups: a refill for coins or an advert, where the road goes on afterwards, the
// heart that flies to the begin popup's Play, and that nothing is given or taken while lives
// are unlimited.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/resources/resources.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/begin/game_begin_pop.hpp"
#include "game/screens/lives/flying_item_pop.hpp"
#include "game/screens/lives/full_life_pop.hpp"
#include "game/screens/lives/purchase_life_pop.hpp"
#include "tests/game/screens/screens_scene.hpp"
#include "tests/support/analytics_param.hpp"
#include "tests/support/temp_path.hpp"

namespace Test_Version::testing {
namespace {

namespace fs = std::filesystem;
using Press = engine::Button::PressResult;
using engine::Vector2;

// These names tie the file together: AddPopups creates the popups under them, the manager and the
// cache report them, and the press paths below spell them again. Renaming one means changing its
// path too, or PressPath finds no button.
constexpr const char* kBegin = "game begin pop";
constexpr const char* kRetry = "game retry pop";
constexpr const char* kShop = "game shop pop";
constexpr const char* kLife = "purchase life pop";
constexpr const char* kFlying = "flying item pop";
constexpr const char* kBuy = "canvas/popups/purchase life pop/panel/purchase button";
constexpr const char* kAdvert = "canvas/popups/purchase life pop/panel/reward button";
constexpr const char* kClose = "canvas/popups/purchase life pop/panel/close button";

using engine::testing::Param;

// Both begin popups, the four lives popups and a stand-in shop over the screens; level index
// 5 is a Classic level.
class LivesPopsTest : public ScreensSceneTest {
 protected:
  // The shop's name is set before the base SetUp, so it is already there while the base builds the
  // scene and calls back into AddPopups. The services come after the scene, and the last frame
  // lets the new components start before a test body runs.
  void SetUp() override {
    extraPopups = {kShop};
    ScreensSceneTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    // kNow is in seconds and the clock takes milliseconds, hence the factor. A set start time
    // keeps life timers and daily counts independent of the machine's date.
    engine::WallClock::Set(std::make_shared<engine::ManualClock>(kNow * 1000));
    dir = TestTempPath("lives_pops_");
    // An earlier run that died before TearDown can have left this directory behind, so it is
    // emptied before use.
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    nlohmann::json si = nlohmann::json::array();
    // Eleven cells in one row, x from 0 to 10 at y 0, are enough for a level that loads.
    for (int col = 0; col < 11; ++col) si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", 1}, {"s", 0}});
    // The file name counts from one and the index inside from zero, so level6.json holds index 5.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the overlay is added.
    std::ofstream(dir / "Data" / "level6.json")
        << nlohmann::json{{"i", 5}, {"m", 0}, {"d", 0}, {"sc", 20}, {"cm", 1}, {"si", si}}.dump();
    engine::Resources::AddOverlay(dir);

    lives = engine::GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
    // Records popup names in the order they are shown. The handler captures this, so the
    // connection must not outlive the fixture's use of the list.
    shownRecorder = PopupManager::onPopShown().Add([this](const std::string& name) { shown.push_back(name); });
    RunFrames(1);
  }

  // The recorder is disconnected first so that nothing the base does while taking the scene down
  // reaches it. The directory goes last, and the error_code overload keeps a failed removal from
  // throwing out of the teardown.
  void TearDown() override {
    shownRecorder.Disconnect();
    ScreensSceneTest::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Builds the popups by hand and wires the fields their components use. PopPanel returns the
  // inner panel, so the component goes on panel->parent(), the popup object itself, while the
  // buttons and texts go under the panel. That is why the press paths contain "/panel/".
  void AddPopups(engine::Transform* parent) override {
    begin = AddBegin(kBegin, parent);
    retry = AddBegin(kRetry, parent);

    engine::Transform* panel = PopPanel(kLife, parent);
    purchase = panel->parent()->gameObject()->AddComponent<_PurchaseLifePop>();
    purchase->purchaseBtn = Make<engine::Button>("purchase button", panel);
    purchase->rewardBtn = Make<engine::Button>("reward button", panel);
    purchase->closeBtn = Make<engine::Button>("close button", panel);
    purchase->costCoinsTex = Make<engine::Text>("cost", panel);
    purchase->lifeCntTex = Make<engine::Text>("count", panel);
    // Well away from the begin popup's Play, so the heart's flight shows.
    Place(purchase->lifeCntTex->gameObject(), {0.0f, 300.0f});
    purchase->lifeTimerTex = Make<engine::Text>("timer", panel);
    purchase->lifeRewardCntTex = Make<engine::Text>("reward count", panel);
    engine::GameObject* hint = engine::GameObject::CreateUI("hint", panel);
    purchase->rewardFailHint = hint;
    // The prefab's name matters: the advert test looks the spawned heart up by "life puff".
    purchase->heartPref = engine::Prefab::UI("life puff", [](engine::GameObject& root) {
      root.AddComponent<engine::CanvasGroup>();
    });

    // Both popups use the same component and differ here in name alone, so one test can run over
    // the two names.
    for (const char* name : {"full life pop", "unlimited life pop"}) {
      panel = PopPanel(name, parent);
      auto* full = panel->parent()->gameObject()->AddComponent<_FullLifePop>();
      full->playBtn = Make<engine::Button>("play button", panel);
      full->closeBtn = Make<engine::Button>("close button", panel);
    }

    panel = PopPanel(kFlying, parent);
    flying = panel->parent()->gameObject()->AddComponent<_FlyingItemPop>();
    engine::GameObject* area = engine::GameObject::CreateUI("play area", panel);
    // The area lies 480 below the centre and the life count 300 above it, so a heart has 780 units
    // to cover. That distance makes its progress easy to measure.
    Place(area, {0.0f, -480.0f});
    playArea = area->transform();
    // The first string is the key a caller passes as "fly item key", and playArea is both the
    // target and the parent of the spawned heart. The canvas group on the prefab is what the
    // flight test reads the fading alpha from.
    flying->flyingGroups.push_back(
        FlyingGroup{"fly heart", playArea, engine::Prefab::UI("fly heart", [](engine::GameObject& root) {
                      root.AddComponent<engine::CanvasGroup>();
                    })});
  }

  // The light starts inactive, so finding it active later proves that a heart arrived at this
  // popup. The begin and retry popups share this builder and can be told apart by name.
  _GameBeginPop* AddBegin(const char* name, engine::Transform* parent) {
    engine::Transform* panel = PopPanel(name, parent);
    auto* pop = panel->parent()->gameObject()->AddComponent<_GameBeginPop>();
    pop->targetTex = Make<engine::Text>("goal", panel);
    pop->playBtn = Make<engine::Button>("play button", panel);
    pop->closeBtn = Make<engine::Button>("close button", panel);
    engine::GameObject* light = engine::GameObject::CreateUI("light", panel);
    light->SetActive(false);
    pop->btnLight = light;
    return pop;
  }

  // Creates the popup object with its canvas group and, as first child, a panel anchored to the
  // popup's corners. It returns the panel, from which callers reach the popup through parent().
  static engine::Transform* PopPanel(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
    engine::RectTransform* rect = panel->rectTransform();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return panel->transform();
  }
  template <class T>
  static T* Make(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<T>();
  }
  // With both anchors at the parent's centre, the anchored position is an offset from that centre
  // and the size delta is the real size, 100 by 100.
  static void Place(engine::GameObject* object, Vector2 at) {
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta({100.0f, 100.0f});
  }

  // The purchase popup over the opener (none: from the main window), popped in.
  void Open(const char* opener) {
    // The opener goes through the cache first, so it lies directly below the purchase popup, which
    // derives its origin from it. The half second lets it finish popping in before it is covered.
    if (opener != nullptr) {
      PopupExtensions::ShowPopWithCache(popups, opener);
      RunSeconds(0.5);
    }
    PopupExtensions::ShowPopWithCache(popups, kLife);
    RunSeconds(0.5);
    // Cleared last, so ShownCount leaves out the shows made here and counts what the test itself
    // causes.
    shown.clear();
  }

  // Lets a test run several cases in one scene. The two seconds outlast closing animations and a
  // heart still in flight, and the event mark is taken after them so that late events fall to the
  // previous case. Lives, coins and advert counts are not restored; the cases set those they
  // depend on.
  void Reset() {
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(2.0);
    eventsBefore = engine::Analytics::desktop().events().size();
    shown.clear();
  }

  // The events of this name since the last Reset.
  std::vector<const engine::JsonLinesAnalytics::Event*> Events(const std::string& name) const {
    // The result points into the analytics log, which may move its entries when it grows. Use the
    // pointers at once and call this again after running more frames.
    std::vector<const engine::JsonLinesAnalytics::Event*> out;
    const auto& events = engine::Analytics::desktop().events();
    for (std::size_t i = eventsBefore; i < events.size(); ++i) {
      if (events[i].name == name) out.push_back(&events[i]);
    }
    return out;
  }

  int ShownCount(const std::string& name) const {
    int count = 0;
    for (const std::string& s : shown) count += s == name ? 1 : 0;
    return count;
  }

  // Takes the first child of the area as the heart, which holds because the area has no children
  // of its own. Returns null before a flight starts and after the heart is gone, so check it
  // before use.
  static engine::RectTransform* FlyingHeart(const engine::Transform* area) {
    return area->childCount() == 0 ? nullptr : area->GetChild(0)->gameObject()->rectTransform();
  }

  // 2026-03-10 12:00 UTC.
  static constexpr std::int64_t kNow = 20522LL * 86400 + 12 * 3600;

  fs::path dir;
  // The pointers below refer to components owned by their scene objects. They are valid until the
  // base TearDown and are not deleted here.
  _LifeTimerManager* lives = nullptr;
  _GameBeginPop* begin = nullptr;
  _GameBeginPop* retry = nullptr;
  _PurchaseLifePop* purchase = nullptr;
  _FlyingItemPop* flying = nullptr;
  engine::Transform* playArea = nullptr;
  std::vector<std::string> shown;
  engine::ScopedConnection shownRecorder;
  // Index of the first event that counts for the current case. It stays 0 in tests that never call
  // Reset, so those count from the start of the log.
  std::size_t eventsBefore = 0;
};

// Each case follows one refill from the press to the lit Play button. The level case stands last
// because the level it opens stays open for whatever would follow.
TEST_F(LivesPopsTest, ACoinRefillFillsTheLivesAndGoesOnToTheBeginPopupWhoseHeartLightsItsPlay) {
  struct Case {
    const char* name;
    const char* opener;
    bool inLevel;
    int livesBefore;
    int coinsBefore;
    const char* origin;
    const char* next;  // the begin popup that comes up
  };
  // The price is 900, so 900 coins end at 0, 2000 at 1100 and 1000 at 100. The second case shows
  // that full lives do not block the purchase: the coins are still taken and the count stays 5.
  const Case cases[] = {
      {"two lives, from the main window", nullptr, false, 2, 900, "mainpage", kBegin},
      {"lives already full", nullptr, false, 5, 900, "mainpage", kBegin},
      {"none left, from the begin popup", kBegin, false, 0, 2000, "gamebefore", kBegin},
      {"two lives, from the retry popup in a level", kRetry, true, 2, 1000, "failpage", kRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level opens before Reset, so that popups and events from opening it do not count towards
    // the case.
    if (c.inLevel) OpenLevel();
    Reset();
    // Lives and coins are set before Open because the popup fills its texts when it is shown.
    lives->SetCachedLifeCnt(c.livesBefore);
    _ApplicationModel::SetCoinsCnt(c.coinsBefore);
    Open(c.opener);
    EXPECT_EQ(purchase->costCoinsTex->text(), "900");
    EXPECT_EQ(purchase->lifeCntTex->text(), std::to_string(c.livesBefore));
    EXPECT_EQ(purchase->refillSource(), c.origin);

    ASSERT_EQ(engine::Button::PressPath(kBuy), Press::Pressed);
    // The button still accepts the press, but the popup ignores it. In the 2000 coin case a second
    // charge would leave 200 instead of 1100.
    EXPECT_EQ(engine::Button::PressPath(kBuy), Press::Pressed);  // one press per show
    // The advert button falls under the same one-press rule, which the empty list of advert calls
    // confirms further down.
    EXPECT_EQ(engine::Button::PressPath(kAdvert), Press::Pressed);
    RunFrames(1);
    // One frame after the press the coins are gone and the lives are full, while the popup is
    // still up. The payment therefore does not depend on the closing animation finishing.
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), c.coinsBefore - 900);
    EXPECT_EQ(lives->CachedLifeCnt(), 5);
    EXPECT_EQ(purchase->lifeCntTex->text(), "5");
    EXPECT_EQ(purchase->lifeTimerTex->text(), "FULL");
    ASSERT_EQ(Events("game_refill_button_click").size(), 1u);
    EXPECT_EQ(Param(*Events("game_refill_button_click")[0], "origin"), c.origin);
    EXPECT_EQ(Param(*Events("game_refill_button_click")[0], "result"), "success");
    ASSERT_EQ(Events("consume_coin").size(), 1u);
    EXPECT_EQ(Param(*Events("consume_coin")[0], "coin_num"), "900");
    EXPECT_EQ(Param(*Events("consume_coin")[0], "product_type"), "refill");
    EXPECT_TRUE(engine::Adverts::scripted().calls().empty());

    // The heart starts at the life count.
    engine::RectTransform* heart = FlyingHeart(playArea);
    ASSERT_NE(heart, nullptr);
    // The heart and the count sit under different popups, so their local positions cannot be
    // compared. CanvasPoint brings both into one space.
    const Vector2 start = _FlyingItemPop::CanvasPoint(heart);
    const Vector2 count = _FlyingItemPop::CanvasPoint(purchase->lifeCntTex->transform());
    EXPECT_NEAR(start.x, count.x, 0.01f);
    EXPECT_NEAR(start.y, count.y, 0.01f);

    // The two waits bracket the close: still showing after 0.45 s, gone after 0.55 s.
    RunSeconds(0.45);
    EXPECT_TRUE(Showing(kLife));
    RunSeconds(0.1);
    EXPECT_FALSE(Showing(kLife));
    EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{c.next});
    // Shown once, not first re-shown from the cache and then shown again.
    EXPECT_EQ(ShownCount(c.next), 1);
    // One side is a std::string so that the text is compared; two plain char pointers would
    // compare addresses.
    _GameBeginPop* next = c.next == std::string(kBegin) ? begin : retry;
    EXPECT_FALSE(next->btnLight->activeSelf());

    // 1.4 s after the show the heart is in the Play area and lights it.
    RunSeconds(0.8);
    ASSERT_TRUE(Showing(kFlying));
    RunSeconds(0.1);
    EXPECT_FALSE(Showing(kFlying));
    EXPECT_TRUE(next->btnLight->activeSelf());
    EXPECT_TRUE(Logged("delete"));
    // The popup is closed on arrival, but the heart object leaves the area with the following
    // frame.
    RunFrames(1);
    EXPECT_EQ(playArea->childCount(), 0u);
    EXPECT_TRUE(Showing(c.next));
  }
}

// Samples the flight at two moments: near the end of the rise, then shortly before arrival.
TEST_F(LivesPopsTest, TheHeartRisesAtTheCountThenFliesIntoThePlayArea) {
  lives->SetCachedLifeCnt(1);
  _ApplicationModel::SetCoinsCnt(900);
  Open(kBegin);
  ASSERT_EQ(engine::Button::PressPath(kBuy), Press::Pressed);
  engine::RectTransform* heart = FlyingHeart(playArea);
  ASSERT_NE(heart, nullptr);
  const Vector2 start = _FlyingItemPop::CanvasPoint(heart);
  RunSeconds(0.88);
  // Risen 20 units and swollen.
  const Vector2 risen = _FlyingItemPop::CanvasPoint(heart);
  EXPECT_NEAR(risen.y - start.y, 20.0f, 1.0f);
  EXPECT_GT(heart->localScale().x, 1.0f);
  // 0.88 and 0.47 make 1.35 s, just short of the arrival, so the heart still exists to be
  // measured. By then it must have covered more than half the vertical distance and begun to fade.
  RunSeconds(0.47);
  const Vector2 area = _FlyingItemPop::CanvasPoint(playArea);
  const Vector2 near = _FlyingItemPop::CanvasPoint(heart);
  EXPECT_LT(std::abs(near.y - area.y), std::abs(start.y - area.y) / 2.0f);
  EXPECT_LT(heart->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(LivesPopsTest, ShortOfCoinsOpensTheShopAndTheRefillComesBackWorkingAsFromTheMainWindow) {
  lives->SetCachedLifeCnt(1);
  // One coin below the price, the closest amount that must fail.
  _ApplicationModel::SetCoinsCnt(899);
  Open(kBegin);
  ASSERT_EQ(engine::Button::PressPath(kBuy), Press::Pressed);
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 899);
  EXPECT_EQ(lives->CachedLifeCnt(), 1);
  ASSERT_EQ(Events("game_refill_button_click").size(), 1u);
  EXPECT_EQ(Param(*Events("game_refill_button_click")[0], "result"), "fail");
  EXPECT_EQ(Param(*Events("game_refill_button_click")[0], "origin"), "gamebefore");
  EXPECT_TRUE(Events("consume_coin").empty());
  EXPECT_EQ(_ApplicationModel::ShopEnterSource(), "lifesupply");
  // The cache keeps the whole path back, begin, refill, shop, while the shop alone is on screen.
  // Closing the shop can therefore bring the refill back by itself.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{kBegin, kLife, kShop}));
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{kShop});

  // Coins bought in the shop; closing it shows the refill again, its buttons armed.
  _ApplicationModel::SetCoinsCnt(1500);
  PopupExtensions::DismissPopWithCache(popups, kShop);
  RunSeconds(0.5);
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{kLife});
  // The begin popup is still in the cache but was not on screen when the refill came back, so the
  // origin is now the main window's.
  EXPECT_EQ(purchase->refillSource(), "mainpage");
  ASSERT_EQ(engine::Button::PressPath(kBuy), Press::Pressed);
  RunSeconds(0.6);
  // 1500 less 900. The failed attempt before it cost nothing.
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 600);
  EXPECT_EQ(lives->CachedLifeCnt(), 5);
  // No Reset runs in this test, so the failed press is entry 0 and this one entry 1.
  ASSERT_EQ(Events("game_refill_button_click").size(), 2u);
  EXPECT_EQ(Param(*Events("game_refill_button_click")[1], "origin"), "mainpage");
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kBegin});
}

TEST_F(LivesPopsTest, TheOriginIsThePopupBelowWhenOpened) {
  struct Case {
    const char* opener;
    const char* origin;
  };
  // Begin and retry have origins of their own; the shop shares the main window's, as does opening
  // with nothing below.
  for (const Case& c : {Case{nullptr, "mainpage"}, Case{kBegin, "gamebefore"}, Case{kRetry, "failpage"},
                        Case{kShop, "mainpage"}}) {
    SCOPED_TRACE(c.opener != nullptr ? c.opener : "none");
    Reset();
    Open(c.opener);
    EXPECT_EQ(purchase->refillSource(), c.origin);
    ASSERT_EQ(engine::Button::PressPath(kClose), Press::Pressed);
    // Its group stops taking touches as it closes; a press that still reaches it does nothing.
    purchase->closeBtn->onClick.Raise();
    // Raising onClick directly skips the button's own checks, so the popup's one-press rule is
    // what has to hold. A purchase here would lead to the shop or the begin popup, and the cache
    // check below would differ.
    purchase->purchaseBtn->onClick.Raise();
    RunSeconds(0.5);
    // Back to the opener, nothing else closed.
    EXPECT_EQ(PopupExtensions::PopCacheNames(),
              c.opener != nullptr ? std::vector<std::string>{c.opener} : std::vector<std::string>{});
  }
}

TEST_F(LivesPopsTest, AnAdvertGivesOneLifeAndSpendsOneOfTheDaysRefills) {
  lives->SetCachedLifeCnt(3);
  // With a single refill left, one completed advert takes the count to 0, where the button must
  // disappear.
  _ApplicationModel::SetLifeRewardDailyTimes(1);
  Open(kBegin);
  EXPECT_TRUE(purchase->rewardBtn->gameObject()->activeSelf());
  EXPECT_EQ(purchase->lifeRewardCntTex->text(), "1");

  // Closed early, skipped or not ready: nothing given, the popup stays and works.
  for (engine::AdvertOutcome outcome :
       {engine::AdvertOutcome::Close, engine::AdvertOutcome::Skip, engine::AdvertOutcome::None}) {
    SCOPED_TRACE(engine::ToString(outcome));
    engine::Adverts::SetNextOutcome(outcome);
    // The press in the next round also proves that the failed advert armed the button again.
    ASSERT_EQ(engine::Button::PressPath(kAdvert), Press::Pressed);
    RunFrames(3);
    EXPECT_TRUE(Showing(kLife));
    EXPECT_EQ(lives->CachedLifeCnt(), 3);
    EXPECT_EQ(_ApplicationModel::LifeRewardDailyTimes(), 1);
    // The hint appears when no advert could be shown. Closing or skipping one is the player's
    // choice and brings no hint.
    EXPECT_EQ(purchase->rewardFailHint->activeSelf(), outcome == engine::AdvertOutcome::None);
  }
  EXPECT_TRUE(Events("game_lifevideo_button_click").empty());

  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  // The failed adverts are already in the call list, so the double press is measured as a
  // difference: exactly one more.
  const std::size_t advertsBefore = engine::Adverts::scripted().calls().size();
  ASSERT_EQ(engine::Button::PressPath(kAdvert), Press::Pressed);
  EXPECT_EQ(engine::Button::PressPath(kAdvert), Press::Pressed);
  RunFrames(3);
  EXPECT_EQ(engine::Adverts::scripted().calls().size(), advertsBefore + 1);
  EXPECT_EQ(lives->CachedLifeCnt(), 4);
  EXPECT_EQ(_ApplicationModel::LifeRewardDailyTimes(), 0);
  ASSERT_EQ(Events("game_lifevideo_button_click").size(), 1u);
  EXPECT_EQ(Param(*Events("game_lifevideo_button_click")[0], "origin"), "gamebefore");
  // Its heart over the popups, and back where the player came from.
  EXPECT_NE(engine::GameObject::Find("life puff"), nullptr);
  RunSeconds(0.5);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kBegin});
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{kBegin});

  // The day's refills are used: the next show offers no advert.
  Open(nullptr);
  EXPECT_FALSE(purchase->rewardBtn->gameObject()->activeSelf());
}

// Refilling during unlimited lives would end them (and charge for it): nothing happens but the
// popup closing through the cache, also when they began while it showed (from the shop).
TEST_F(LivesPopsTest, ARefillWhileLivesAreUnlimitedGivesAndTakesNothing) {
  struct Case {
    const char* name;
    const char* button;
    bool unlimitedBeforeShow;
  };
  for (const Case& c : {Case{"coins", kBuy, true}, Case{"advert", kAdvert, true}, Case{"coins, began meanwhile", kBuy, false},
                        Case{"advert, began meanwhile", kAdvert, false}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // The count is set first, then the unlimited time is added. This order gives every case a
    // normal count of 2 to start from, even though the case before it ended unlimited.
    lives->SetCachedLifeCnt(2);
    if (c.unlimitedBeforeShow) lives->AppendInfinityTime(3600);
    _ApplicationModel::SetCoinsCnt(5000);
    _ApplicationModel::SetLifeRewardDailyTimes(3);
    // The advert would succeed if it were requested, so an unchanged life count cannot be put down
    // to a failed advert.
    engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
    const std::size_t advertsBefore = engine::Adverts::scripted().calls().size();
    Open(kBegin);
    if (!c.unlimitedBeforeShow) lives->AppendInfinityTime(3600);

    ASSERT_EQ(engine::Button::PressPath(c.button), Press::Pressed);
    // One second is enough for the popup to close, yet shorter than a heart's flight of about 1.4
    // s, so a flight started by mistake would still be showing.
    RunSeconds(1.0);
    // The count reads -1 while lives are unlimited. A refill would have turned it into an ordinary
    // number.
    EXPECT_EQ(lives->CachedLifeCnt(), -1);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 5000);
    EXPECT_EQ(_ApplicationModel::LifeRewardDailyTimes(), 3);
    EXPECT_EQ(engine::Adverts::scripted().calls().size(), advertsBefore);
    EXPECT_FALSE(Showing(kFlying));
    EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kBegin});
    EXPECT_EQ(popups->showedLst(), std::vector<std::string>{kBegin});
    EXPECT_TRUE(Events("consume_coin").empty());
  }
}

TEST_F(LivesPopsTest, FullAndUnlimitedLifePopsPlayIntoTheBeginPopupOrClose) {
  for (const char* name : {"full life pop", "unlimited life pop"}) {
    SCOPED_TRACE(name);
    const std::string panel = std::string("canvas/popups/") + name + "/panel/";
    // The typed pointer is needed to raise the buttons' events directly. The cast gives null if
    // the popup under this name is of another class, which the assertion catches.
    auto* pop = dynamic_cast<_FullLifePop*>(popups->popups().at(name).Get());
    ASSERT_NE(pop, nullptr);
    Reset();
    // Shown without the cache, so the begin popup found in the cache after Play can only have come
    // from the press.
    popups->ShowPop(name);
    RunSeconds(0.5);
    ASSERT_EQ(engine::Button::PressPath(panel + "play button"), Press::Pressed);
    // One press per show: one that still reaches the popup as it closes does nothing.
    pop->playBtn->onClick.Raise();
    pop->closeBtn->onClick.Raise();
    RunSeconds(0.5);
    EXPECT_EQ(popups->showedLst(), std::vector<std::string>{kBegin});
    EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kBegin});

    Reset();
    popups->ShowPop(name);
    RunSeconds(0.5);
    ASSERT_EQ(engine::Button::PressPath(panel + "close button"), Press::Pressed);
    // After a close, a late Play must not open the begin popup, so both lists have to end up
    // empty.
    pop->playBtn->onClick.Raise();
    RunSeconds(0.5);
    EXPECT_TRUE(popups->showedLst().empty());
    EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  }
}

// Drives the popup directly, without a purchase, to check what it requires of its parameters and
// when it calls back.
TEST_F(LivesPopsTest, TheFlyingItemNeedsAPositionAndRunsItsCallbackOnArrival) {
  // Without a map or a position nothing flies.
  popups->ShowPop(kFlying);
  ParamMapPtr noPosition = MakeParams();
  noPosition->Add("fly item key", std::string("fly heart"));
  popups->ShowPop(kFlying, noPosition);
  EXPECT_EQ(playArea->childCount(), 0u);
  // Closed again so that the real flight below starts from a fresh show.
  popups->DismissPop(kFlying);
  RunSeconds(0.5);

  int arrived = 0;
  ParamMapPtr parameter = MakeParams();
  // Values are wrapped in the exact type the popup looks for, here std::string rather than a char
  // pointer and below std::function rather than a bare lambda.
  parameter->Add("fly item key", std::string("fly heart"));
  parameter->Add("fly item position", Vector2{100.0f, 100.0f});
  parameter->Add("fly item call back", std::function<void()>([&arrived] { ++arrived; }));
  popups->ShowPop(kFlying, parameter);
  // The heart exists as soon as ShowPop returns, before a frame has run.
  EXPECT_EQ(playArea->childCount(), 1u);
  // 1.3 s is before the arrival and 1.5 s after it. The counter also proves that the callback runs
  // once, not once per frame.
  RunSeconds(1.3);
  EXPECT_EQ(arrived, 0);
  RunSeconds(0.2);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(Showing(kFlying));
  // No begin popup was up to light: nothing else happens.
  EXPECT_FALSE(begin->btnLight->activeSelf());
}

} // namespace
} // namespace Test_Version::testing
