/*
 * Presses the main window's buttons by hierarchy path and checks the pages, popups, sounds,
 * haptics and coin balance that follow. The fixture builds the windows and popups, shows the main
 * window and lets it settle on home, so the tests start from page 1 with 100 coins. Slides and
 * coin flights take time: checks straight after a press see the state in motion, and checks after
 * RunSeconds see it at rest. Sounds, pulses and analytics lines pile up during a test, so the
 * tests compare them with a mark taken before the action.
 */
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/shop_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line.hpp"
#include "app/scenes/display_parts.hpp"
#include "app/scenes/main_pages.hpp"
#include "app/scenes/setting_screens.hpp"
#include "app/scenes/ui_parts.hpp"
#include "app/state_dump.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/application.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/haptics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "framework/fly/coin_flights.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/services/statistics_controller.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/main_window/main_menu_manager.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "tests/app/main_window_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_ApplicationModel;
using Test_Version::_MainMenuManager;
using Test_Version::_MainWindow;

// Stands in for popups whose content does not matter here; the tests look at whether they were
// opened and cached.
class PlainPop final : public UIPopBase {};

// The menu and header prefixes end in a slash so that a button's name can be appended; kPlay is
// already a full path.
constexpr const char* kMenu = "windows/main window/menu/";
constexpr const char* kHeader = "windows/main window/header/";
constexpr const char* kPlay = "windows/main window/content/home page/play button";

// The main window as the scene builds it, with the stand-in pages, a game window to leave it
// for, plain popups for everything its buttons open and the coin-collect pool.
class MainWindowScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    // The pointer is kept because the lives test sets the count through it.
    lives = engine::GameObject::Create("lives")->AddComponent<Test_Version::_LifeTimerManager>();
    engine::GameObject::Create("coin flights")->AddComponent<VelmoUtils::CoinFlightsGuard>();

    windows = testing::PlaceMainWindowScene();

    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceDisplayPools(canvas->transform());
    // Builds the real settings popup, since a test presses its close button. The popups in the
    // loop below are plain ones.
    PlaceSettingScreens(canvas->transform(), Version());
    for (const char* name : {"game begin pop", "unlock chapter pop", "purchase life pop", "full life pop",
                             "unlimited life pop"}) {
      // The name is what ties a plain popup to the button that opens it, so it must match the name
      // the window asks for.
      engine::GameObject* object = engine::GameObject::CreateUI(name, canvas->transform());
      object->AddComponent<engine::CanvasGroup>();
      engine::GameObject::CreateUI("panel", object->transform());
      object->AddComponent<PlainPop>();
    }
    // Added once the popups stand under the canvas, so a popup added to this fixture belongs above
    // this line.
    popups = canvas->AddComponent<PopupManager>();

    // The window is looked up before it is first shown. The menu pointer is taken from it, so the
    // null check has to come first.
    window = engine::FindObjectOfType<_MainWindow>(true);
    ASSERT_NE(window, nullptr);
    menu = window->mainMenuManager.Get();
    // The balance is set before the window is shown; 100 is also the starting figure the coin
    // tests reset to.
    _ApplicationModel::SetCoinsCnt(100);
    windows->ShowWindow("main window");
    RunFrames(2);
  }

  // Which pages are switched on, by page number.
  std::vector<int> ActivePages() const {
    // Page numbers come out in rising order, so a slide between home and gallery reads {1, 2}
    // whichever way it runs.
    std::vector<int> on;
    for (std::size_t i = 0; i < window->mainPages.size(); ++i) {
      if (window->mainPages[i].Get()->gameObject()->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  }

  // Reads the item's own place in the row, while BodyY reads the wrap inside it. Raising the
  // selected item is therefore checked apart from the widths that shift items sideways.
  float ItemX(int i) const {
    return menu->menuItems[static_cast<std::size_t>(i)].Get()->gameObject()->rectTransform()->anchoredPosition().x;
  }
  float BodyY(int i) const {
    return menu->menuItems[static_cast<std::size_t>(i)].Get()->Wrap()->anchoredPosition().y;
  }
  float LabelScale(int i) const {
    return menu->menuItems[static_cast<std::size_t>(i)].Get()->labelTex.Get()->transform()->localScale().x;
  }

  // The window shows exactly page k, the menu highlights it and its item alone is raised.
  void ExpectOnPage(int k) const {
    // Meant for a settled window: during a slide two pages can be on and the positions are in
    // between, so callers let the slide finish first or order the page without one.
    EXPECT_EQ(ActivePages(), std::vector<int>{k});
    EXPECT_EQ(window->currPageIdx(), k);
    EXPECT_EQ(menu->currPageIdx(), k);
    EXPECT_FALSE(window->sliding());
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(BodyY(i), i == k ? 65.0f : 0.0f) << "item " << i;
      EXPECT_FLOAT_EQ(LabelScale(i), i == k ? 1.0f : 0.0f) << "item " << i;
    }
    EXPECT_FLOAT_EQ(menu->selectionBoxWrap.Get()->anchoredPosition().x, ItemX(k));
    // The strip moves against the page number: +1080 for the shop (page 0), 0 for home and -1080
    // for the gallery.
    EXPECT_FLOAT_EQ(window->contentWrap.Get()->anchoredPosition().x, -1080.0f * static_cast<float>(k - 1));
  }

  static std::vector<std::string> SoundsSince(std::size_t before) {
    // The mark is the size of the recent sounds before the action; everything from that index on
    // is returned in playing order, or an empty list when nothing was played.
    std::vector<std::string> names;
    const auto& sounds = engine::Audio::RecentSounds();
    for (std::size_t i = before; i < sounds.size(); ++i) names.push_back(sounds[i].name);
    return names;
  }

  static int ObtainEvents() {
    // Counts over all lines logged so far, so callers subtract an earlier count to get the events
    // of one case.
    int found = 0;
    for (const std::string& line : engine::Analytics::desktop().lines()) {
      if (line.find(R"("event":"obtain_coin")") != std::string::npos) ++found;
    }
    return found;
  }

  // Back home from a level with these return parameters.
  void ReturnHome(ParamMapPtr parameter) {
    // The main window has to be left first so that showing it again is a real return that carries
    // the parameters. No frame is run after the second ShowWindow, which lets a test check the
    // state before any icon has landed.
    windows->ShowWindow("game window");
    RunFrames(2);
    windows->ShowWindow("main window", std::move(parameter));
  }

  static ParamMapPtr Coins(int coins) {
    // The count is stored as an int. The return test shows that the same key holding a double
    // credits nothing.
    ParamMapPtr map = MakeParams();
    map->Set("obtain_coins_count", coins);
    return map;
  }

  WindowManger* windows = nullptr;
  PopupManager* popups = nullptr;
  Test_Version::_LifeTimerManager* lives = nullptr;
  _MainWindow* window = nullptr;
  _MainMenuManager* menu = nullptr;
};

TEST_F(MainWindowScreensTest, ItsButtonsAreWhereScriptsPressThem) {
  for (const std::string& path : {std::string(kHeader) + "add life button", std::string(kHeader) + "add coin button",
                                 std::string(kHeader) + "setting button", std::string(kMenu) + "shop item",
                                 std::string(kMenu) + "home item", std::string(kMenu) + "gallery item",
                                 std::string(kPlay)}) {
    bool listed = false;
    // Compares whole paths among the active buttons, so a button that was renamed, moved or
    // switched off fails here.
    for (const engine::Button::Listed& button : engine::Button::ListActive()) listed |= button.path == path;
    EXPECT_TRUE(listed) << path;
  }
  for (const char* page : {"shop page", "home page", "gallery page"}) {
    EXPECT_NE(window->transform()->Find(std::string("content/") + page), nullptr) << page;
  }
}

// A 1080-wide menu: the selected item 420 wide, the other two 330; the pages a screen apart.
TEST_F(MainWindowScreensTest, OpensOnHomeWithTheMenuAndStripLaidOut) {
  // The two unselected items share what the selected one leaves: (1080 - 420) / 2 = 330. Centres
  // are measured from the left edge at -540: -540 + 165 = -375, then -540 + 330 + 210 = 0, then
  // -540 + 750 + 165 = 375.
  EXPECT_FLOAT_EQ(menu->totalWidth(), 1080.0f);
  EXPECT_FLOAT_EQ(menu->unselectWidth(), 330.0f);
  EXPECT_FLOAT_EQ(menu->originPointX(), -540.0f);
  EXPECT_FLOAT_EQ(ItemX(0), -375.0f);
  EXPECT_FLOAT_EQ(ItemX(1), 0.0f);
  EXPECT_FLOAT_EQ(ItemX(2), 375.0f);
  EXPECT_EQ(window->pageCnt(), 3);
  EXPECT_FLOAT_EQ(window->screenWidth(), 1080.0f);
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* page = window->mainPages[static_cast<std::size_t>(i)].Get()->Wrap();
    EXPECT_FLOAT_EQ(page->anchoredPosition().x, 1080.0f * static_cast<float>(i - 1));
    EXPECT_FLOAT_EQ(page->rect().width, 1080.0f);
  }
  ExpectOnPage(1);

  // The gallery: 330, 330, 420.
  ASSERT_EQ(engine::Button::PressPath(std::string(kMenu) + "gallery item"), engine::Button::PressResult::Pressed);
  // Checked before any frame has run: the target page is switched on by the press itself, while
  // the page being left stays on until the slide ends.
  EXPECT_EQ(ActivePages(), (std::vector<int>{1, 2}));  // both while the strip slides
  RunSeconds(0.3);
  // With the gallery widened the centres become -540 + 165 = -375, -540 + 330 + 165 = -45 and -540
  // + 660 + 210 = 330.
  EXPECT_FLOAT_EQ(ItemX(0), -375.0f);
  EXPECT_FLOAT_EQ(ItemX(1), -45.0f);
  EXPECT_FLOAT_EQ(ItemX(2), 330.0f);
  ExpectOnPage(2);
}

// A tap on the item already selected plays its sound without starting a slide. The coin button
// reaches the shop with its own click and no item sound, so the two routes differ in what is
// heard.
TEST_F(MainWindowScreensTest, TheSelectedItemOnlyPopsAndTheCoinButtonOrdersTheShop) {
  std::size_t before = engine::Audio::RecentSounds().size();
  ASSERT_EQ(engine::Button::PressPath(std::string(kMenu) + "home item"), engine::Button::PressResult::Pressed);
  EXPECT_FALSE(window->sliding());
  RunSeconds(0.3);
  EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"pop_appear"});
  ExpectOnPage(1);

  before = engine::Audio::RecentSounds().size();
  ASSERT_EQ(engine::Button::PressPath(std::string(kHeader) + "add coin button"), engine::Button::PressResult::Pressed);
  EXPECT_TRUE(window->sliding());
  RunSeconds(0.3);
  EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"click_btn"});
  ExpectOnPage(0);

  // Already on the shop: only the click.
  before = engine::Audio::RecentSounds().size();
  ASSERT_EQ(engine::Button::PressPath(std::string(kHeader) + "add coin button"), engine::Button::PressResult::Pressed);
  // Ordering the page already shown must not start a slide.
  EXPECT_FALSE(window->sliding());
  RunSeconds(0.3);
  EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"click_btn"});
  ExpectOnPage(0);
}

// Taps that land within a slide: the running slide ends at once, so one page always shows and
// it is the one the menu highlights.
TEST_F(MainWindowScreensTest, TapsWithinASlideLeaveTheLastTappedPageShown) {
  struct Case {
    const char* what;
    std::vector<const char*> taps;
    int shown;
  };
  const Case cases[] = {
      {"shop, then home again", {"shop item", "home item"}, 1},
      {"shop, then the gallery", {"shop item", "gallery item"}, 2},
      {"gallery, shop, home", {"gallery item", "shop item", "home item"}, 1},
      {"the coin button, then the gallery", {"add coin button", "gallery item"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the window back on home without a slide; ExpectOnPage can therefore follow at once,
    // with no frames in between.
    window->OrderedPage(1, false);
    ExpectOnPage(1);
    for (const char* tap : c.taps) {
      // Menu buttons have names ending in "item" and the rest are in the header, so the ending
      // picks the prefix. A new tap whose name breaks this pattern would get the wrong path.
      const std::string path =
          std::string(tap).ends_with("item") ? std::string(kMenu) + tap : std::string(kHeader) + tap;
      ASSERT_EQ(engine::Button::PressPath(path), engine::Button::PressResult::Pressed);
      RunFrames(2);  // well within the 0.1 s slide
      // Even when a slide is cut short, the screen must not be left without a page.
      EXPECT_FALSE(ActivePages().empty());
    }
    RunSeconds(0.3);
    ExpectOnPage(c.shown);
  }
}

// Five lives count as full and -1 as unlimited; both open an information popup directly. The cases
// below full (0, 1 and 4) open the purchase popup through the cache, and with them alone the plus
// icon shows.
TEST_F(MainWindowScreensTest, TheLivesButtonOpensThePopupForTheCount) {
  struct Case {
    int lives;
    const char* shown;
    bool cached;
    bool plus;
  };
  const Case cases[] = {
      {5, "full life pop", false, false},      {-1, "unlimited life pop", false, false},
      {0, "purchase life pop", true, true},    {1, "purchase life pop", true, true},
      {4, "purchase life pop", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    // Clears the popup and cache of the previous case and gives the closing time to finish, so the
    // lists below hold this case's popup alone.
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
    lives->SetCachedLifeCnt(c.lives);
    // No frame is run after the count is set, so the icon has to follow the change itself.
    EXPECT_EQ(window->addLifePlusIcon.Get()->gameObject()->activeSelf(), c.plus);
    const std::size_t before = engine::Audio::RecentSounds().size();
    ASSERT_EQ(engine::Button::PressPath(std::string(kHeader) + "add life button"),
              engine::Button::PressResult::Pressed);
    EXPECT_EQ(SoundsSince(before).front(), "click_btn");
    EXPECT_EQ(popups->showedLst(), std::vector<std::string>{c.shown});
    const std::vector<std::string> cache = c.cached ? std::vector<std::string>{c.shown} : std::vector<std::string>{};
    EXPECT_EQ(PopupExtensions::PopCacheNames(), cache);
  }
}

TEST_F(MainWindowScreensTest, SettingsAndPlayOpenTheirPopupsThroughTheCache) {
  ASSERT_EQ(engine::Button::PressPath(std::string(kHeader) + "setting button"), engine::Button::PressResult::Pressed);
  // The name enters the cache with the press. Closing the popup must take it out again, or the
  // play popup below would not be the sole entry.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"home setting pop"});
  RunSeconds(0.5);
  ASSERT_EQ(engine::Button::PressPath("popups/home setting pop/panel/close button"),
            engine::Button::PressResult::Pressed);
  RunSeconds(0.5);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  EXPECT_TRUE(popups->showedLst().empty());
  RunSeconds(0.5);
  ASSERT_EQ(engine::Button::PressPath(kPlay), engine::Button::PressResult::Pressed);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game begin pop"});
}

// What a level hands home: coins that fly in icon by icon, and the popup to open next.
TEST_F(MainWindowScreensTest, ReturnParametersFlyTheCoinsInAndOpenTheNamedPopup) {
  struct Case {
    const char* what;
    ParamMapPtr parameter;
    std::vector<int> credits;
    std::vector<std::string> cache;
  };
  // A return can ask for both coins and a popup; the other map uses the right keys with a double
  // and an int in place of an int and a string, and must have no effect.
  ParamMapPtr both = Coins(600);
  both->Set("after_pop_name", std::string("unlock chapter pop"));
  ParamMapPtr otherType = MakeParams();
  otherType->Set("obtain_coins_count", 300.0);
  otherType->Set("after_pop_name", 7);
  // The coins are split over ten icons by whole division, and the last one takes the remainder: 35
  // / 10 gives 3, so nine icons bring 27 and the tenth 8. 600 divides evenly into ten times 60.
  const Case cases[] = {
      {"nothing", nullptr, {}, {}},
      {"no coins", Coins(0), {}, {}},
      {"values of other types", otherType, {}, {}},
      {"35 coins", Coins(35), {3, 3, 3, 3, 3, 3, 3, 3, 3, 8}, {}},
      {"coins and the chapter card", both, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, {"unlock chapter pop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopupExtensions::DismissAllPopClearCache(popups);
    // Reset before the watcher is connected, so that setting the balance back to 100 is not
    // recorded as a credit.
    _ApplicationModel::SetCoinsCnt(100);
    std::vector<int> credits;
    int balance = 100;
    // Turns each new balance into the step from the last one, which gives one entry per landing
    // icon. The connection ends with the loop's scope, so a later case does not write into this
    // one's list.
    engine::ScopedConnection watch = _ApplicationModel::onCoinsCntChanged().Add([&](int coins) {
      credits.push_back(coins - balance);
      balance = coins;
    });
    const int events = ObtainEvents();
    const int pulses = engine::Haptics::recorder().mediumCount();
    const std::size_t before = engine::Audio::RecentSounds().size();
    // The expected total is the sum of the shares, so the credits and the final balance cannot
    // disagree within a case.
    int total = 0;
    for (int share : c.credits) total += share;

    ReturnHome(c.parameter);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100);  // nothing before the first icon lands
    EXPECT_EQ(VelmoUtils::CoinFlights::coinsInFlight(), total);
    // Long enough for all the icons to land; the in-flight count below must be back at 0.
    RunSeconds(3.5);
    EXPECT_EQ(credits, c.credits);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 100 + total);
    EXPECT_EQ(VelmoUtils::CoinFlights::coinsInFlight(), 0);
    // One event reports the whole sum, however many icons carry it. Pulses and collect sounds, by
    // contrast, come once per icon.
    EXPECT_EQ(ObtainEvents() - events, total != 0 ? 1 : 0);
    const int icons = static_cast<int>(c.credits.size());
    EXPECT_EQ(engine::Haptics::recorder().mediumCount() - pulses, icons);
    int collects = 0;
    int appears = 0;
    for (const std::string& name : SoundsSince(before)) {
      collects += name == "coin_collect";
      appears += name == "coin_appear";
    }
    EXPECT_EQ(collects, icons);
    EXPECT_EQ(appears, icons != 0 ? 1 : 0);
    EXPECT_EQ(PopupExtensions::PopCacheNames(), c.cache);
  }
}

// A pause (the game sent to the background, perhaps never to come back) credits what is
// still in the air; the icons landing afterwards credit nothing more.
TEST_F(MainWindowScreensTest, APauseMidFlightCreditsTheRestAtOnce) {
  // Pauses at an earlier and a later point of the flight. However much has been credited by then,
  // the pause must bring the balance to 100 + 35 = 135.
  for (double flown : {0.5, 2.1}) {
    SCOPED_TRACE(flown);
    _ApplicationModel::SetCoinsCnt(100);
    ReturnHome(Coins(35));
    RunSeconds(flown);
    EXPECT_GT(VelmoUtils::CoinFlights::coinsInFlight(), 0);
    LogRing log;
    // The state dump must report the same number of coins in the air as the flights do, and home
    // as page 1.
    EXPECT_EQ(BuildDump(log)["coinsInFlight"], VelmoUtils::CoinFlights::coinsInFlight());
    EXPECT_EQ(BuildDump(log)["mainPage"], 1);
    engine::Application::SetPaused(true);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 135);
    EXPECT_EQ(VelmoUtils::CoinFlights::coinsInFlight(), 0);
    engine::Application::SetPaused(false);
    // Gives the remaining icons time to land after resuming; a balance above 135 would mean that
    // their share had been paid twice.
    RunSeconds(3.0);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), 135);
  }
}

} // namespace
} // namespace app

