// The revive offers as the game's scene builds them: what they show and that their buttons
// are where a player's touch finds them.

#include "app/scenes/fail_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/results/game_fail_after_pop.hpp"
#include "game/screens/results/game_fail_first_pop.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Press = engine::Button::PressResult;
using Test_Version::_ApplicationModel;
using Test_Version::_GameFailAfterPop;
using Test_Version::_GameFailFirstPop;

// Builds the revive offers on their own canvas and keeps the log lines written meanwhile, because
// one button's effect can be seen only in the log.
class FailScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterSpriteLooks();
    // The sink captures this fixture and copies each line, since a string_view need not outlive
    // the call.
    logSink = engine::Log::AddSink([this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceFailScreens(canvas->transform());
    popups = canvas->AddComponent<PopupManager>();
  }

  void TearDown() override {
    // Removed before the base tears down, so nothing logged from then on is written into a fixture
    // that is going away.
    engine::Log::RemoveSink(logSink);
    EngineTest::TearDown();
  }

  // An unknown name throws from at(), while a popup of another type gives null from the cast. The
  // tests therefore assert on the result before using it.
  template <class Pop>
  Pop* Get(const std::string& name) const {
    return dynamic_cast<Pop*>(popups->popups().at(name).Get());
  }

  // Compares whole lines, so a message with extra text before or after it does not match.
  bool Logged(const std::string& line) const {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }

  PopupManager* popups = nullptr;
  std::vector<std::string> lines;
  int logSink = 0;
};

TEST_F(FailScreensTest, TheFirstOfferShowsItsMovesAndPriceAndTakesTouchesOncePoppedIn) {
  auto* pop = Get<_GameFailFirstPop>("game fail first pop");
  ASSERT_NE(pop, nullptr);
  // The start count is set before the offer is shown, so the offer has it when it fills in its
  // moves and price.
  _ApplicationModel::SetStartTimesThisLevel(6);
  PopupExtensions::ShowPopWithCache(popups, "game fail first pop");
  // Half a second lets the pop-in finish. The presses below need a button that already takes
  // touches.
  RunSeconds(0.5);
  EXPECT_EQ(pop->reviveStepTex->text(), "+15");
  EXPECT_EQ(pop->purchaseCostTex->text(), "900");
  // No advert service here: the press is only the log line and the offer stays.
  ASSERT_EQ(engine::Button::PressPath("popups/game fail first pop/panel/reward button"), Press::Pressed);
  EXPECT_TRUE(Logged("ad is not ready"));
  EXPECT_EQ(popups->CurrShowCount(), 1);
  // Out of a level nothing can be revived: the offer closes with nothing paid.
  _ApplicationModel::SetCoinsCnt(1000);
  ASSERT_EQ(engine::Button::PressPath("popups/game fail first pop/panel/purchase button"), Press::Pressed);
  // The 1000 coins cover the price of 900, so an unchanged balance means that no charge was made,
  // not that the player was too poor. A charge would leave 100.
  EXPECT_EQ(_ApplicationModel::CoinsCnt(), 1000);
  EXPECT_EQ(popups->CurrShowCount(), 0);
}

TEST_F(FailScreensTest, TheLaterOfferFillsTheLayoutOfItsBoostersWithPicturesTheGameDraws) {
  auto* pop = Get<_GameFailAfterPop>("game fail after pop");
  ASSERT_NE(pop, nullptr);
  // A name without a registered look gives null here, and the booster would have no picture to
  // draw.
  for (const std::string& sprite : pop->displaySprites) {
    EXPECT_NE(engine::SpriteLook::Named(sprite), nullptr) << sprite;
  }
  struct Case {
    int revivesTaken;
    bool threeItems;
  };
  // One revive taken selects the layout of two items and two taken selects the layout of three.
  // Both layouts are checked in each round, so showing the two together fails as well.
  for (Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.revivesTaken);
    _ApplicationModel::SetReviveTimesThisGame(c.revivesTaken);
    _ApplicationModel::SetStartTimesThisLevel(1);
    PopupExtensions::ShowPopWithCache(popups, "game fail after pop");
    RunSeconds(0.5);
    EXPECT_EQ(pop->_2ItemDisplay->activeInHierarchy(), !c.threeItems);
    EXPECT_EQ(pop->_3ItemDisPlay->activeInHierarchy(), c.threeItems);
    // The "+" between items: none before the first.
    EXPECT_FALSE(pop->_3ItemDisplays[0]->displayMark->activeSelf());
    // The marks are read with activeSelf because the three-item layout is itself hidden in the
    // first round, where activeInHierarchy would be false for any mark.
    EXPECT_TRUE(pop->_3ItemDisplays[2]->displayMark->activeSelf());
    EXPECT_EQ(engine::Button::PressPath("popups/game fail after pop/panel/purchase button"), Press::Pressed);
    // Dismissing and clearing the cache gives the second round a fresh showing with its own revive
    // count, after half a second for the first to go away.
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
  }
}

} // namespace
} // namespace app
