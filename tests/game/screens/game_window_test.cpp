/*
 * Exercises the game window from opening a level to play, and then its controls, counters and
 * hints during play. Opening leads to the banner; closing the banner leads through a possible
 * booster popup and a guide step, and the game state becomes Playing at the end of that chain.
 * Several tests remove a popup or mask on the way and require the level to reach Playing all the
 * same. Others drive the shared application model and the manager's events directly and read the
 * window, its animators and the log, so the state and events must be set up before the moment
 * under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/ui/param_map.hpp"
#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

class GameWindowTest : public ScreensSceneTest {
 protected:
  // Play on the banner, then the banner's dismiss animation.
  void PressPlay() {
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(0.5);
  }
};

// Follows the start in order: opening already counts as a start of the level, while the guide step
// and Playing wait until the banner has closed.
TEST_F(GameWindowTest, ChainSetsPlayingOnlyAfterTheBannerCloses) {
  OpenLevel();
  EXPECT_TRUE(Showing("game target pop"));
  EXPECT_EQ(_ApplicationModel::StartTimesThisLevel(), 1);
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_FALSE(Logged("operation check"));

  PressPlay();
  EXPECT_FALSE(Showing("game target pop"));
  EXPECT_TRUE(Logged("operation check"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_FALSE(manager->isDisplayGuideShootBubble());
}

TEST_F(GameWindowTest, OperationGuideByLevel) {
  struct Case {
    int levelId;
    bool shootingGuide;
    const char* logged;
  };
  // Levels 0 and 1 show a shooting guide, each with its own log line. Level 4 has none, and its
  // null entry skips the log check.
  for (const Case& c : {Case{0, true, "shootBubble"}, Case{1, true, "hitWall"}, Case{4, false, nullptr}}) {
    SCOPED_TRACE(c.levelId);
    _ApplicationModel::SetLevelID(c.levelId);
    // Without this reset, Playing left by the previous level would fail the check before Play and
    // hide a missing change after it.
    _ApplicationModel::SetCurrGameState(GameState::Null);
    OpenLevel();
    EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
    PressPlay();
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
    EXPECT_EQ(manager->isDisplayGuideShootBubble(), c.shootingGuide);
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(c.logged));
    }
    // The guide is hidden and the window left, so the next level opens with neither still showing.
    manager->hideGuideShootBubble();
    windows->ShowWindow("main window");
  }
}

// This fixture does not ask for the masks, so the swap guide finds none registered and has to let
// the level go on.
TEST_F(GameWindowTest, SwapGuideWithoutItsMaskStillPlays) {
  _ApplicationModel::SetLevelID(2);
  OpenLevel();
  PressPlay();
  EXPECT_TRUE(Logged("swapBubble"));
  EXPECT_TRUE(Logged("popup swap bubble guide mask is not registered; the level starts without it"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

TEST_F(GameWindowTest, ABannerThatCannotShowStillBeginsTheLevelAndPlays) {
  // Removes the banner's object and runs a frame so that the destruction has taken effect before
  // the level opens.
  engine::Object::Destroy(popups->popups().at("game target pop").Get());
  RunFrames(1);
  bool began = false;
  // The connection is declared after the flag it captures, so it is released first and the handler
  // cannot outlive the flag.
  const engine::ScopedConnection beginning = manager->onGameBegin.Add([&began] { began = true; });
  _ApplicationModel::SetLevelID(4);
  OpenLevel();
  EXPECT_TRUE(Logged("popup game target pop did not show; the level starts without it"));
  // What the banner's end would have done: level play begins, and the chain runs to Playing.
  EXPECT_TRUE(began);
  EXPECT_GE(window->rotateTimer(), 0.0f);  // the idle timer runs from the begin on
  EXPECT_TRUE(Logged("operation check"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

// Adds the booster popup and the guide masks, for the tests in which the chain or a revive has to
// wait for them.
class GameWindowWithPopupsTest : public GameWindowTest {
 protected:
  // Both settings come before the base SetUp, which builds the scene from them.
  void SetUp() override {
    extraPopups = {"game use prop"};
    withMasks = true;
    GameWindowTest::SetUp();
  }
};

TEST_F(GameWindowWithPopupsTest, SwapGuideWaitsForTheSwapButton) {
  _ApplicationModel::SetLevelID(2);
  OpenLevel();
  PressPlay();
  EXPECT_TRUE(Showing("swap bubble guide mask"));
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
  // The hole over the swap button, 435 above the bottom of the 1080 x 1920 screen.
  const auto hole = masks.manager->showingHole();
  ASSERT_TRUE(hole.has_value());
  EXPECT_EQ(hole->type, MaskType::Circle);
  // A hole 300 wide that starts at 390 has its centre at 540, half the screen width. From 285
  // upwards, half of 300 gives the button's height of 435.
  EXPECT_FLOAT_EQ(hole->screenRect.x, 390.0f);
  EXPECT_FLOAT_EQ(hole->screenRect.y, 285.0f);
  EXPECT_FLOAT_EQ(hole->screenRect.width, 300.0f);

  // The press sets Playing and ends the mask at once, within the call; only the popup's closing
  // animation needs the time that follows.
  ASSERT_TRUE(window->swapBubbleBtn->Press());
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_FALSE(masks.manager->isInvokeMask());
  RunSeconds(0.5);
  EXPECT_FALSE(Showing("swap bubble guide mask"));

  // The one-time handler is gone: a later swap leaves the state alone.
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  window->swapBubbleBtn->Press();
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Pause);
}

TEST_F(GameWindowWithPopupsTest, SwapGuideWhoseMaskCannotShowStillPlays) {
  // Here the mask was registered but its object is gone, which takes another path and logs another
  // line than a mask that was never registered.
  engine::Object::Destroy(popups->popups().at("swap bubble guide mask").Get());
  RunFrames(1);
  _ApplicationModel::SetLevelID(2);
  OpenLevel();
  PressPlay();
  EXPECT_TRUE(Logged("popup swap bubble guide mask did not show; the level starts without it"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  // A failed show must not leave the mask switched on over a level that is already playing.
  EXPECT_FALSE(masks.manager->isInvokeMask());
}

TEST_F(GameWindowWithPopupsTest, ReviveWithBoostersWaitsForTheBoosterPopup) {
  OpenLevel();
  PressPlay();
  // Recreates a lost level: no moves left, the Fail state and a shooter that is waiting.
  _ApplicationModel::SetSurplusStep(0);
  _ApplicationModel::SetCurrGameState(GameState::Fail);
  manager->SetWaitShoot(true);

  window->GameRevive(5, PropType::Pixie | PropType::Copter);
  // The moves are added before the popup has played, 0 + 5 = 5, and the counter text follows at
  // once. Only the change to Playing waits for the popup.
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 5);
  EXPECT_EQ(window->stepCntTex->text(), "5");
  EXPECT_TRUE(Showing("game use prop"));
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_FALSE(manager->waitShoot());  // the shooter is back at once
}

TEST_F(GameWindowTest, ReviveWithoutBoostersPlaysAtOnce) {
  OpenLevel();
  PressPlay();
  _ApplicationModel::SetSurplusStep(0);
  _ApplicationModel::SetCurrGameState(GameState::Fail);
  manager->SetWaitShoot(true);

  // With no booster to show, moves, shooter and Playing all change within this one call.
  window->GameRevive(3, PropType::Null);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 3);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_FALSE(manager->waitShoot());

  // Without the booster popup the level must not hang short of Playing.
  _ApplicationModel::SetCurrGameState(GameState::Fail);
  // The booster popup is not part of this fixture. The revive still adds its moves, 3 + 3 = 6, and
  // goes straight to Playing.
  window->GameRevive(3, PropType::Thunder);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 6);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

TEST_F(GameWindowTest, LockAndUnlockSwitchTheControls) {
  OpenLevel();
  ASSERT_TRUE(window->swapBubbleBtn->IsInteractable());  // unlocked once the banner showed
  // The lock works through the window's canvas group, so the button refuses the press although
  // nothing was changed on the button itself.
  window->LockOperation();
  EXPECT_FALSE(window->canvasGroup()->interactable());
  EXPECT_FALSE(window->swapBubbleBtn->Press());
  window->UnlockOperation();
  EXPECT_TRUE(window->canvasGroup()->interactable());
  EXPECT_TRUE(window->swapBubbleBtn->Press());
}

TEST_F(GameWindowTest, BoosterLayoutAndCancel) {
  OpenLevel();
  // Starts at -1 because cancelling raises 0, so a missing event cannot pass for a cancel.
  int selected = -1;
  engine::ScopedConnection connection = manager->onUseGamingProp.Add([&selected](int prop) { selected = prop; });

  window->ShowUseGamePropLayout();
  EXPECT_FALSE(window->normalLayout->activeSelf());
  EXPECT_TRUE(window->usePropLayout->activeSelf());
  ASSERT_TRUE(window->propCancelBtn->Press());
  EXPECT_EQ(selected, 0);

  window->HideCancelBtn();
  EXPECT_FALSE(window->propCancelBtn->gameObject()->activeSelf());
  // Leaving the booster layout also brings back the cancel button hidden above, so the next use of
  // the layout has it again.
  window->HideUseGamePropLayout();
  EXPECT_TRUE(window->normalLayout->activeSelf());
  EXPECT_FALSE(window->usePropLayout->activeSelf());
  EXPECT_TRUE(window->propCancelBtn->gameObject()->activeSelf());
}

TEST_F(GameWindowTest, LastMovesWarningOncePerCrossing) {
  // One daily use left and a clear flag are what the lucky step entry needs to appear with the
  // warning.
  _ApplicationModel::SetLuckySetpDailyTimes(1);
  _ApplicationModel::SetLuckyStepFlag(false);
  OpenLevel();
  engine::Animator* lastMoves = window->last5StepAnim.Get();
  engine::Animator* states = window->operationsStates.Get();

  // Six moves is the last count without a warning; the step from 6 to 5 crosses the line.
  _ApplicationModel::SetSurplusStep(6);
  RunFrames(1);
  EXPECT_EQ(window->stepCntTex->text(), "6");
  EXPECT_FALSE(window->isWarningStep());
  EXPECT_EQ(StateOn(lastMoves, 0), "idle");

  _ApplicationModel::SetSurplusStep(5);
  RunFrames(1);
  EXPECT_TRUE(window->isWarningStep());
  EXPECT_EQ(StateOn(lastMoves, 0), "LastMoves_show");
  EXPECT_EQ(StateOn(states, 2), "operation_warning_idle");
  EXPECT_TRUE(window->luckyStepEntry->activeSelf());

  // Below the line already: nothing plays again.
  lastMoves->Play("idle");
  // The animation was set to idle and the entry is hidden by hand, so a repeated warning would
  // show up in either of them.
  window->luckyStepEntry->SetActive(false);
  _ApplicationModel::SetSurplusStep(4);
  RunFrames(1);
  EXPECT_EQ(window->stepCntTex->text(), "4");
  EXPECT_EQ(StateOn(lastMoves, 0), "idle");
  EXPECT_FALSE(window->luckyStepEntry->activeSelf());

  // Shown by hand, so that its disappearance can only come from the count rising above the line.
  window->luckyStepEntry->SetActive(true);
  _ApplicationModel::SetSurplusStep(10);  // a revive lifts it
  RunFrames(1);
  EXPECT_FALSE(window->isWarningStep());
  EXPECT_EQ(StateOn(states, 2), "operation_warning_wait");
  EXPECT_FALSE(window->luckyStepEntry->activeSelf());
}

TEST_F(GameWindowTest, LuckyStepEntryOnlyWhenOneIsLeft) {
  OpenLevel();
  // Each pair breaks one of the two conditions: the first has the flag set with a use left, the
  // second a clear flag with no use left.
  for (const auto& [flag, dailyTimes] : {std::pair{true, 1}, std::pair{false, 0}}) {
    _ApplicationModel::SetLuckyStepFlag(flag);
    _ApplicationModel::SetLuckySetpDailyTimes(dailyTimes);
    // Going up to 8 first makes the drop to 3 a new crossing in each round. The warning changes
    // within the setter, so no frame has to run.
    _ApplicationModel::SetSurplusStep(8);
    _ApplicationModel::SetSurplusStep(3);
    EXPECT_TRUE(window->isWarningStep());
    EXPECT_FALSE(window->luckyStepEntry->activeSelf());
  }
}

TEST_F(GameWindowTest, IdleSwapHintAfterFourSecondsThenAgain) {
  OpenLevel();
  engine::Animator* states = window->operationsStates.Get();
  manager->onStepAfter_.Raise();  // a turn end restarts the count
  // Stops 0.2 s short of the 4 s idle wait; the next 0.4 s crosses it.
  RunSeconds(3.8);
  EXPECT_NE(StateOn(states, 0), "operation_rotate_once");

  RunSeconds(0.4);
  EXPECT_EQ(StateOn(states, 0), "operation_rotate_once");
  // A negative timer means that the idle count is off, here while the hint plays.
  EXPECT_LT(window->rotateTimer(), 0.0f);

  RunSeconds(2.8);
  EXPECT_LT(window->rotateTimer(), 0.0f);  // the hint's 3 s are not over
  // The hint starts near 4 s and its 3 s end near 7 s, so at 7.4 s the timer is counting again.
  RunSeconds(0.4);
  EXPECT_GE(window->rotateTimer(), 0.0f);
  // Puts the animator back by hand, since otherwise the first hint's state would pass for the
  // second one.
  states->Play("operation_base_wait");
  RunSeconds(4.2);
  EXPECT_EQ(StateOn(states, 0), "operation_rotate_once");
}

TEST_F(GameWindowTest, SwapRestartsTheIdleCountAndAStepHoldsIt) {
  OpenLevel();
  engine::Animator* states = window->operationsStates.Get();
  manager->onStepAfter_.Raise();
  RunSeconds(2.5);
  window->swapBubbleBtn->Press();
  // By now 5.5 s have gone since the turn ended, but only 3 s since the swap. Without the restart
  // the hint would have come at 4 s.
  RunSeconds(3.0);
  EXPECT_NE(StateOn(states, 0), "operation_rotate_once");
  // Brings the time since the swap to 4.2 s, just over the idle wait.
  RunSeconds(1.2);
  EXPECT_EQ(StateOn(states, 0), "operation_rotate_once");

  // A shot lowers the count and holds the timer until the turn ends.
  RunSeconds(3.2);
  states->Play("operation_base_wait");
  _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + 1);
  // Well over the 4 s wait, so a timer that was not held would have played the hint.
  RunSeconds(6.0);
  EXPECT_TRUE(window->stopRotateTimer());
  EXPECT_EQ(StateOn(states, 0), "operation_base_wait");
}

TEST_F(GameWindowTest, GameEndStopsTheHintAndLeavingStopsFollowing) {
  OpenLevel();
  engine::Animator* states = window->operationsStates.Get();
  // Shown by hand, so that the end of the game has something to hide.
  window->luckyStepEntry->SetActive(true);
  manager->onGameEnd_.Raise();
  EXPECT_LT(window->rotateTimer(), 0.0f);
  EXPECT_EQ(StateOn(states, 0), "operation_base_wait");
  EXPECT_FALSE(window->luckyStepEntry->activeSelf());
  // A turn end normally restarts the idle count, so a timer that stays negative shows that the
  // window has let go of this event.
  manager->onStepAfter_.Raise();  // no longer followed
  EXPECT_LT(window->rotateTimer(), 0.0f);

  windows->ShowWindow("main window");
  EXPECT_FALSE(window->operationsArea->activeSelf());
  EXPECT_FALSE(classicPage->isShow());
  // The begin event starts the idle timer in an open level; after leaving the window it must have
  // no effect.
  manager->onGameBegin.Raise();
  EXPECT_LT(window->rotateTimer(), 0.0f);
}

TEST(GameWindowMasks, WinStreakGrants) {
  const PropType all = PropType::Pixie | PropType::Thunder | PropType::Copter;
  // Grants grow up to a streak of 3 and stay there, so 9 gives the same as 3. A negative streak
  // also grants all three, not none.
  const std::pair<int, PropType> cases[] = {
      {0, PropType::Null}, {1, PropType::Pixie}, {2, PropType::Pixie | PropType::Copter}, {3, all}, {9, all}, {-1, all},
  };
  for (const auto& [streak, mask] : cases) {
    EXPECT_EQ(_GameWindow::WinStreakMask(streak), mask) << streak;
  }
}

TEST_F(GameWindowTest, ShowTakesTheChosenBoostersAndTheChainSpendsThem) {
  _ApplicationModel::SetLevelID(30);  // past the win streak's unlock
  _ApplicationModel::SetWinStreak(2);
  _ApplicationModel::SetLevelID(5);
  ParamMapPtr parameter = MakeParams();
  parameter->Add("prep_prop_mask", PropType::Thunder);
  windows->ShowWindow("game window", parameter);
  RunSeconds(1.5);
  // Chosen and streak boosters stay in separate masks until the chain merges them, since a booster
  // in both counts twice.
  EXPECT_EQ(window->prepPropMask(), PropType::Thunder);
  EXPECT_EQ(window->winStreakPropMask(), PropType::Pixie | PropType::Copter);

  ASSERT_TRUE(banner->playBtn->Press());
  // Enough for the banner to close and the chain to pass its booster step, where both masks are
  // spent even though this fixture has no booster popup.
  RunSeconds(0.5);
  EXPECT_EQ(window->prepPropMask(), PropType::Null);
  EXPECT_EQ(window->winStreakPropMask(), PropType::Null);

  // Another type under the key counts as absent.
  ParamMapPtr wrongType = MakeParams();
  // A plain int, not a PropType, so the typed lookup must not read it as a mask.
  wrongType->Add("prep_prop_mask", 2);
  windows->ShowWindow("game window", wrongType);
  EXPECT_EQ(window->prepPropMask(), PropType::Null);
}

TEST_F(GameWindowTest, ModeOutsideTheFourIsRefused) {
  // Covers both directions, a value above the valid modes and one below them.
  for (int mode : {4, -1}) {
    _ApplicationModel::SetCurrGameMode(static_cast<GameMode>(mode));
    try {
      windows->ShowWindow("game window");
      ADD_FAILURE() << "mode " << mode << " was accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "empty game mode");
    }
    // The refusal has to come before any page is switched on and before the start is counted, so a
    // failed show leaves no half-opened level.
    for (const VelmoUtils::UIPageBase* page : {static_cast<VelmoUtils::UIPageBase*>(classicPage),
                                               static_cast<VelmoUtils::UIPageBase*>(rescuePage),
                                               static_cast<VelmoUtils::UIPageBase*>(soarPage),
                                               static_cast<VelmoUtils::UIPageBase*>(bossPage)}) {
      EXPECT_FALSE(page->gameObject()->activeSelf());
    }
    EXPECT_EQ(_ApplicationModel::StartTimesThisLevel(), 0);
    // Returns to the main window so that the second mode is again tried from outside the game
    // window.
    windows->ShowWindow("main window");
  }
}

// Here the page's point is not on a screen canvas, and its position comes back without conversion.
TEST_F(GameWindowTest, BirdTargetIsTheRescuePagePoint) {
  const engine::Vector3 target = window->birdTarget();
  EXPECT_FLOAT_EQ(target.x, 1.5f);
  EXPECT_FLOAT_EQ(target.y, 7.0f);
}

// On a screen canvas the target is a canvas point; the birds need the world point under it.
TEST_F(GameWindowTest, BirdTargetOnACanvasIsTheWorldPointTheCameraShowsThere) {
  engine::GameObject* root = engine::GameObject::CreateUI("canvas");
  root->AddComponent<engine::Canvas>();
  engine::GameObject* counter = engine::GameObject::CreateUI("bird target", root->transform());
  engine::RectTransform* rt = counter->rectTransform();
  // Anchored to the middle of the top edge, so the offset puts the point at 540 + 270 = 810 across
  // and 1920 - 96 = 1824 up.
  rt->SetAnchorMin({0.5f, 1.0f});
  rt->SetAnchorMax({0.5f, 1.0f});
  rt->SetAnchoredPosition({270.0f, -96.0f});
  rt->SetSizeDelta({10.0f, 10.0f});
  rescuePage->birdTarget = counter->transform();

  // The design camera shows 10.8 x 19.2 units over the 1080 x 1920 screen.
  const engine::Vector3 target = window->birdTarget();
  // At 100 pixels a unit, measured from the screen centre, that is (810 - 540) / 100 = 2.7 and
  // (1824 - 960) / 100 = 8.64. The depth must be 0, the plane of the level, and not that of the
  // camera.
  EXPECT_NEAR(target.x, 2.7f, 1e-4f);
  EXPECT_NEAR(target.y, 8.64f, 1e-4f);
  EXPECT_FLOAT_EQ(target.z, 0.0f);
}

} // namespace
} // namespace Test_Version::testing
