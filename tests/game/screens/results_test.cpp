// The two result popups over a real level: what they do to the level and where they lead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/results/congratulate_pop.hpp"
#include "game/screens/results/game_over_banner.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

using Press = engine::Button::PressResult;

constexpr const char* kContinue = "popups/congratulate pop/panel/continue button";
constexpr const char* kTryAgain = "popups/game over banner/panel/try again button";

// Row 0 full of red and yellow but for column 5; no shot into the gap makes three.
std::vector<std::vector<int>> RowZeroWithGap() {
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 11; ++col) {
    if (col != 5) cells.push_back({col, 0, 2, (col < 5) == (col % 2 == 0) ? 1 : 2});
  }
  return cells;
}

// A level in play with both result popups registered, laid out as the game's scene has them.
class ResultsTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // In place of the level scene's stand-ins under the same names: freed before ours wake,
    // so ours register and the paths reach them.
    engine::Object::Destroy(popups->gameObject());
    RunFrames(1);
    engine::GameObject* root = engine::GameObject::CreateUI("popups");
    congratulate = Pop<_CongratulatePop>("congratulate pop", root, "continue button", &_CongratulatePop::continueBtn);
    banner = Pop<_GameOverBanner>("game over banner", root, "try again button", &_GameOverBanner::retryBtn);
    popups = root->AddComponent<PopupManager>();
  }

  template <class P>
  static P* Pop(const std::string& name, engine::GameObject* root, const std::string& button,
                engine::Ref<engine::Button> P::*slot) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, root->transform());
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
    engine::Button* pressed = engine::GameObject::CreateUI(button, panel->transform())->AddComponent<engine::Button>();
    P* pop = object->AddComponent<P>();
    pop->*slot = pressed;
    return pop;
  }

  std::string CurrentWindow() const {
    UIWindowBase* current = nullptr;
    return windows->TryGetCurrent(current) ? current->gameObject()->name() : std::string();
  }

  bool Showing(const std::string& name) const {
    for (const std::string& shown : popups->showedLst()) {
      if (shown == name) return true;
    }
    return false;
  }

  // The level is over and home is shown, with nothing of the level left behind.
  void ExpectBackHome() {
    RunSeconds(0.5);
    EXPECT_EQ(manager->board().bubbleMatrix.Count(), 0);
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
    EXPECT_EQ(CurrentWindow(), "main window");
    EXPECT_TRUE(mainWindow->gameObject()->activeSelf());
    EXPECT_EQ(popups->CurrShowCount(), 0);
    EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
    EXPECT_FALSE(manager->CanAcceptShot());
  }

  _CongratulatePop* congratulate = nullptr;
  _GameOverBanner* banner = nullptr;
};

TEST_F(ResultsTest, CongratulatePopMarksTheLevelWonAndContinueGoesHomeWithTheNextLevel) {
  WriteLevel(0, RowZeroWithGap());
  StartLevel();
  ASSERT_EQ(manager->board().bubbleMatrix.Count(), 10);
  ASSERT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);

  PopupExtensions::ShowPopWithCache(popups, "congratulate pop");
  // Inside the show: EndGame, whenever it comes, reports a win.
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Success);
  EXPECT_EQ(Press::NotInteractable, engine::Button::PressPath(kContinue));  // still popping in
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::LevelID(), 0);

  ASSERT_EQ(engine::Button::PressPath(kContinue), Press::Pressed);
  // Closing, it takes no second press: the level advances once.
  EXPECT_NE(engine::Button::PressPath(kContinue), Press::Pressed);
  EXPECT_EQ(_ApplicationModel::LevelID(), 1);
  ExpectBackHome();
  EXPECT_EQ(Events("end").size(), 1u);

  // Shown again for the next level, it works as new.
  WriteLevel(1, RowZeroWithGap());
  ASSERT_TRUE(_ApplicationModel::LoadLevelJson(1));
  windows->ShowWindow("game window");
  RunFrames(_GameManager::kShooterFillFrames + 80);
  PopupExtensions::ShowPopWithCache(popups, "congratulate pop");
  RunSeconds(0.5);
  ASSERT_EQ(engine::Button::PressPath(kContinue), Press::Pressed);
  EXPECT_EQ(_ApplicationModel::LevelID(), 2);
  ExpectBackHome();
}

TEST_F(ResultsTest, TheLastStepShowsTheBannerAndTryAgainGoesHomeOnTheSameLevel) {
  WriteLevel(0, RowZeroWithGap(), 1);
  StartLevel();
  const engine::Vector3 gap = manager->CellWorldPosition(0, 5);
  Touch({gap.x, gap.y - 3.0f});
  RunSeconds(1.5);
  ASSERT_TRUE(Showing("game over banner"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game over banner"});
  ASSERT_GT(manager->board().bubbleMatrix.Count(), 0);

  ASSERT_EQ(engine::Button::PressPath(kTryAgain), Press::Pressed);
  EXPECT_NE(engine::Button::PressPath(kTryAgain), Press::Pressed);
  EXPECT_EQ(_ApplicationModel::LevelID(), 0);
  ExpectBackHome();
  EXPECT_EQ(Events("end").size(), 1u);
}

TEST_F(ResultsTest, ClearingTheBoardOpensTheCongratulatePopAsAWin) {
  // Two reds and a red shot into the cell beside them: the whole board bursts.
  WriteLevel(0, {{0, 0, 2, 1}, {1, 0, 2, 1}}, 10, 0, 1);
  StartLevel();
  const engine::Vector3 target = manager->CellWorldPosition(0, 2);
  Touch({target.x, target.y - 3.0f});
  RunSeconds(3.0);
  ASSERT_TRUE(Showing("congratulate pop"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Success);

  ASSERT_EQ(engine::Button::PressPath(kContinue), Press::Pressed);
  EXPECT_EQ(_ApplicationModel::LevelID(), 1);
  ExpectBackHome();
}

} // namespace
} // namespace Test_Version::testing
