/*
 * Checks how the main window reacts to Play and to the parameters it is shown with. The fixture
 * builds two windows and two plain popups under real managers, so the tests can judge the result
 * by the popup cache, the coin count and the logged events. The windows are wired under an
 * inactive root that is switched on last, and the popup manager is added after its popups. Coins
 * start at 100, the baseline the expected totals build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/services/statistics_controller.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

// Adds nothing to its base; it gives the tests a second window to switch away to.
class OpenedWindow final : public UIWindowBase {};
class PlainPop final : public UIPopBase {};

class MainWindowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();

    engine::GameObject* root = engine::GameObject::CreateUI("windows");
    // While the root is inactive its components do not wake, so the button can be assigned and the
    // second window added first. Switching the root on then wakes them with everything in place.
    root->SetActive(false);
    engine::GameObject* mainObject = engine::GameObject::CreateUI("main window", root->transform());
    mainObject->AddComponent<engine::CanvasGroup>();
    auto* window = mainObject->AddComponent<_MainWindow>();
    play = engine::GameObject::CreateUI("play button", mainObject->transform())->AddComponent<engine::Button>();
    window->playBtn = play;
    engine::GameObject* gameObject = engine::GameObject::CreateUI("game window", root->transform());
    gameObject->AddComponent<engine::CanvasGroup>();
    gameObject->AddComponent<OpenedWindow>();
    windows = root->AddComponent<WindowManger>();
    root->SetActive(true);

    engine::GameObject* popupRoot = engine::GameObject::CreateUI("popups");
    for (const char* name : {"game begin pop", "unlock chapter pop"}) {
      engine::GameObject* object = engine::GameObject::CreateUI(name, popupRoot->transform());
      object->AddComponent<engine::CanvasGroup>();
      engine::GameObject::CreateUI("panel", object->transform());
      object->AddComponent<PlainPop>();
    }
    popups = popupRoot->AddComponent<PopupManager>();
    _ApplicationModel::SetCoinsCnt(100);
  }

  // Returns the log lines of coin credits, found by their exact JSON text. The log keeps growing
  // during a test, so callers compare counts before and after.
  std::vector<std::string> ObtainEvents() const {
    std::vector<std::string> found;
    for (const std::string& line : engine::Analytics::desktop().lines()) {
      if (line.find(R"("event":"obtain_coin")") != std::string::npos) found.push_back(line);
    }
    return found;
  }

  WindowManger* windows = nullptr;
  PopupManager* popups = nullptr;
  engine::Button* play = nullptr;
};

TEST_F(MainWindowTest, PlayOpensTheBeginPopupThroughTheCache) {
  windows->ShowWindow("main window");
  RunSeconds(0.5);
  ASSERT_TRUE(play->Press());
  RunSeconds(0.5);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game begin pop"});
}

// What a won level hands home: coins credited with their event, and the popup to open next.
TEST_F(MainWindowTest, ShownWithAResultItCreditsTheCoinsAndOpensTheNamedPopup) {
  struct Case {
    const char* what;
    ParamMapPtr parameter;
    int coins;
    std::vector<std::string> cache;
  };
  // Lets a table row fill its own map in place. The "nothing" row passes a null pointer instead,
  // which the window must accept as well.
  auto params = [](auto fill) {
    ParamMapPtr map = MakeParams();
    fill(*map);
    return map;
  };
  // Expected coins are 100 plus the amount: 300 gives 400 and 600 gives 700. The row with 300.0
  // stores a double where an int is read, so nothing is credited.
  const Case cases[] = {
      {"nothing", nullptr, 100, {}},
      {"coins", params([](ParamMap& m) { m.Set("obtain_coins_count", 300); }), 400, {}},
      {"no coins", params([](ParamMap& m) { m.Set("obtain_coins_count", 0); }), 100, {}},
      {"coins of another type", params([](ParamMap& m) { m.Set("obtain_coins_count", 300.0); }), 100, {}},
      {"coins and the chapter card",
       params([](ParamMap& m) {
         m.Set("obtain_coins_count", 600);
         m.Set("after_pop_name", std::string("unlock chapter pop"));
       }),
       700,
       {"unlock chapter pop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the popup an earlier row may have opened; otherwise it would still be in the cache
    // checked below.
    PopupExtensions::DismissAllPopClearCache(popups);
    _ApplicationModel::SetCoinsCnt(100);
    // Switching away first makes the next call a real change to the main window, which is when it
    // handles its parameters.
    windows->ShowWindow("game window");
    RunSeconds(0.5);
    const std::size_t eventsBefore = ObtainEvents().size();
    windows->ShowWindow("main window", c.parameter);
    RunSeconds(0.5);
    EXPECT_EQ(_ApplicationModel::CoinsCnt(), c.coins);
    // A changed total must come with exactly one event, and an unchanged one with none, so a zero
    // amount is not logged either.
    EXPECT_EQ(ObtainEvents().size() - eventsBefore, c.coins != 100 ? 1u : 0u);
    EXPECT_EQ(PopupExtensions::PopCacheNames(), c.cache);
  }
}

} // namespace
} // namespace Test_Version::testing
