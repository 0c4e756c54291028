/*
 * Checks the goal text and boss bar that the game window's page shows for each game mode. A test
 * picks the mode in the application model, shows the game window, then changes the model or raises
 * an event and reads what the page wrote. Switching to the main window hides the page and ends its
 * updates, so the next show starts it afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

using ModePagesTest = ScreensSceneTest;

TEST_F(ModePagesTest, EachPageWritesItsGoal) {
  struct Case {
    GameMode mode;
    std::function<void()> atShow;
    std::function<void()> during;
    std::string shown;
    std::string after;
  };
  // The boss here has no health loaded, so its text stays "0/0" even after 4 points of damage: the
  // number shown does not drop below zero.
  const Case cases[] = {
      // The level's start counts its targets afresh from 0.
      {GameMode::Classic, [] { _ApplicationModel::SetClassicModeTargetCnt(12); },
       [] { _ApplicationModel::SetClassicModeTargetCnt(7); }, "0", "7"},
      {GameMode::Rescue, [] {},
       [] {
         _ApplicationModel::SetRecusTarget(6);
         _ApplicationModel::SetRescueModeDisplayScore(2);
       },
       "", "2/6"},
      // A row left from an earlier level gives way to the row below this board's lowest one.
      {GameMode::Soar, [] { _ApplicationModel::SetSoarModeCurrRow(9); },
       [] { _ApplicationModel::SetSoarModeCurrRow(7); }, "1", "7"},
      {GameMode::Boss, [] {}, [] { _ApplicationModel::onBossInjured().Raise(4); }, "0/0", "0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The mode comes before the show, which picks the page by it; the enum value also indexes the
    // texts and pages below.
    _ApplicationModel::SetCurrGameMode(c.mode);
    c.atShow();
    windows->ShowWindow("game window");
    engine::Text* text = pageTexts[static_cast<std::size_t>(c.mode)];
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_EQ(window->showingPage(), window->gamePages[static_cast<std::size_t>(c.mode)].Get());
    c.during();
    EXPECT_EQ(text->text(), c.after);
    windows->ShowWindow("main window");
  }
}

TEST_F(ModePagesTest, PagesFollowOnlyWhileShown) {
  windows->ShowWindow("game window");
  windows->ShowWindow("main window");
  _ApplicationModel::SetClassicModeTargetCnt(33);
  EXPECT_NE(classicPage->targetCntTex->text(), "33");
}

TEST_F(ModePagesTest, RescueAndSoarWriteOnlyOnAChange) {
  _ApplicationModel::SetCurrGameMode(GameMode::Rescue);
  windows->ShowWindow("game window");
  _ApplicationModel::SetRecusTarget(4);
  _ApplicationModel::SetRescueModeDisplayScore(1);
  EXPECT_EQ(rescuePage->targetCntTex->text(), "1/4");
  windows->ShowWindow("main window");

  // The next level's set-up writes its target afresh; a target raised again with the value the
  // page holds leaves the earlier text standing.
  windows->ShowWindow("game window");
  // A marker the page would not write itself, so any rewrite would show.
  rescuePage->targetCntTex->SetText("stale");
  _ApplicationModel::SetRecusTarget(_ApplicationModel::RescueModeTargetCnt());
  EXPECT_EQ(rescuePage->targetCntTex->text(), "stale");
  windows->ShowWindow("main window");

  _ApplicationModel::SetCurrGameMode(GameMode::Soar);
  windows->ShowWindow("game window");
  EXPECT_EQ(soarPage->targetCntTex->text(), "1");
  soarPage->targetCntTex->SetText("stale");
  // Raising the row to its present value must not touch the text.
  _ApplicationModel::SetSoarModeCurrRow(_ApplicationModel::SoarModeCurrRow());
  EXPECT_EQ(soarPage->targetCntTex->text(), "stale");
}

TEST_F(ModePagesTest, BossBarRestartsFullAndGoesBelowZeroOnAnOverkill) {
  _ApplicationModel::SetCurrGameMode(GameMode::Boss);
  windows->ShowWindow("game window");
  // Set after the show, because showing the page resets the current health.
  bossPage->totalHealthPoint = 10;  // as if the loaded boss had 10 points
  bossPage->currHealthPoint = 10;
  _ApplicationModel::onBossInjured().Raise(4);
  EXPECT_EQ(bossPage->hpTex->text(), "6/10");
  EXPECT_FLOAT_EQ(bossBar->fillAmount(), 0.6f);
  // 6 - 9 leaves -3: the text stops at 0, but the bar takes -3/10 unclamped.
  _ApplicationModel::onBossInjured().Raise(9);
  EXPECT_EQ(bossPage->hpTex->text(), "0/10");
  EXPECT_FLOAT_EQ(bossBar->fillAmount(), -0.3f);

  // Hiding and showing again must clear the negative health left by the overkill.
  windows->ShowWindow("main window");
  windows->ShowWindow("game window");
  EXPECT_FLOAT_EQ(bossBar->fillAmount(), 1.0f);
  EXPECT_EQ(bossPage->currHealthPoint, bossPage->totalHealthPoint);
}

} // namespace
} // namespace Test_Version::testing
