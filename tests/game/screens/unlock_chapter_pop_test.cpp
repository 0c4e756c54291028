// The chapter card in a scene that gives it less than the game's: it must still close.

#include "game/screens/results/unlock_chapter_pop.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

using UnlockChapterPopTest = engine::testing::EngineTest;

// The popup gets a canvas group, a panel and a button but no animation, so closing cannot wait for
// a clip to end.
TEST_F(UnlockChapterPopTest, WithoutItsClosingClipContinueAdvancesOnceAndClosesAtOnce) {
  engine::GameObject* root = engine::GameObject::CreateUI("popups");
  engine::GameObject* object = engine::GameObject::CreateUI("unlock chapter pop", root->transform());
  object->AddComponent<engine::CanvasGroup>();
  engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
  auto* pop = object->AddComponent<_UnlockChapterPop>();
  pop->continueBtn = engine::GameObject::CreateUI("continue button", panel->transform())->AddComponent<engine::Button>();
  PopupManager* popups = root->AddComponent<PopupManager>();
  // The flag is static and outlives a single popup, so its starting value is checked before
  // anything is shown.
  EXPECT_FALSE(_UnlockChapterPop::isInitAnimEvent());

  // Level 59 in chapter 1 must become level 60 in chapter 2. If the second click counted as well,
  // the numbers would move on once more.
  _ApplicationModel::SetLevelID(59);
  _ApplicationModel::SetCurrChapterIdx(1);
  PopupExtensions::ShowPopWithCache(popups, "unlock chapter pop");
  ASSERT_EQ(popups->CurrShowCount(), 1);
  pop->continueBtn->onClick.Raise();
  pop->continueBtn->onClick.Raise();
  EXPECT_EQ(_ApplicationModel::LevelID(), 60);
  EXPECT_EQ(_ApplicationModel::CurrChapterIdx(), 2);
  // Gives the close a short time to run; afterwards the popup must be gone from both the manager's
  // count and the name cache.
  RunSeconds(0.3);
  EXPECT_EQ(popups->CurrShowCount(), 0);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
}

} // namespace
} // namespace Test_Version::testing
