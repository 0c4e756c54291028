#include <gtest/gtest.h>

#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

using GameTargetPopTest = ScreensSceneTest;

TEST_F(GameTargetPopTest, ShowsTheContentOfTheModeUntilPlay) {
  // Over the main window: the banner closes without a chain to hand on to.
  _ApplicationModel::SetCurrGameMode(GameMode::Soar);
  ASSERT_FALSE(banner->gameObject()->activeSelf());
  popups->ShowPop("game target pop");
  EXPECT_FALSE(banner->canvasGroup->interactable());  // until it has slid in
  RunSeconds(0.5);
  engine::GameObject* soar = banner->guideTable.getTable().at(GameMode::Soar).Get();
  EXPECT_EQ(banner->currContent(), soar);
  EXPECT_TRUE(soar->activeSelf());
  EXPECT_FALSE(banner->guideTable.getTable().at(GameMode::Classic)->activeSelf());
  EXPECT_TRUE(banner->canvasGroup->interactable());

  ASSERT_TRUE(banner->playBtn->Press());
  EXPECT_FALSE(banner->playBtn->Press());  // the closing banner takes no second press
  RunSeconds(0.5);
  EXPECT_FALSE(Showing("game target pop"));
  EXPECT_FALSE(soar->activeSelf());
  EXPECT_FALSE(Logged("operation check"));
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
}

TEST_F(GameTargetPopTest, PlayHandsOnToTheGameWindow) {
  windows->ShowWindow("game window");
  RunSeconds(1.5);
  ASSERT_TRUE(Showing("game target pop"));
  EXPECT_TRUE(banner->guideTable.getTable().at(GameMode::Classic)->activeSelf());
  ASSERT_TRUE(banner->playBtn->Press());
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);  // not before it has closed
  RunSeconds(0.5);
  EXPECT_FALSE(Showing("game target pop"));
  EXPECT_TRUE(Logged("operation check"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

} // namespace
} // namespace Test_Version::testing
