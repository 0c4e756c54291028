// The two popups level play opens at a level's end, over a real level: what they make of the
// level and which popup each hands over to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/services/rating_dialog.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/results/congratulate_pop.hpp"
#include "game/screens/results/game_over_banner.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr float kVictorySeconds = 2.0f;

// Row 0 full of red and yellow but for column 5; no shot into the gap makes three.
std::vector<std::vector<int>> RowZeroWithGap() {
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 11; ++col) {
    if (col != 5) cells.push_back({col, 0, 2, (col < 5) == (col % 2 == 0) ? 1 : 2});
  }
  return cells;
}

// A level in play with the real celebration and banner and plain popups for what follows them.
class ResultsTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // In place of the level scene's stand-ins under the same names: freed before ours wake,
    // so ours register.
    engine::Object::Destroy(popups->gameObject());
    RunFrames(1);
    engine::GameObject* root = engine::GameObject::CreateUI("popups");
    engine::GameObject* won = Pop("congratulate pop", root);
    auto victory = std::make_shared<engine::AnimatorController>();
    victory->AddState(_CongratulatePop::kVictoryClip, kVictorySeconds, false);
    won->AddComponent<engine::Animator>()->SetController(victory);
    congratulate = won->AddComponent<_CongratulatePop>();
    Pop("game over banner", root)->AddComponent<_GameOverBanner>();
    for (const char* name : {"game complete pop", "game complete reward pop", "game fail first pop",
                             "game fail after pop"}) {
      Pop(name, root)->AddComponent<PlainPop>();
    }
    popups = root->AddComponent<PopupManager>();
    shownRecorder = PopupManager::onPopShown().Add([this](const std::string& name) { shown.push_back(name); });
    ratingRecorder = engine::RatingDialog::onShown().Add([this] { ++ratings; });
  }

  static engine::GameObject* Pop(const std::string& name, engine::GameObject* root) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, root->transform());
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject::CreateUI("panel", object->transform());
    return object;
  }

  void Tap() {
    engine::PointerEventData data;
    congratulate->OnPointerClick(data);
  }

  _CongratulatePop* congratulate = nullptr;
  std::vector<std::string> shown;
  int ratings = 0;
  engine::ScopedConnection shownRecorder;
  engine::ScopedConnection ratingRecorder;
};

TEST_F(ResultsTest, ClearingTheBoardCelebratesAWin) {
  // Two reds and a red shot into the cell beside them: the whole board bursts.
  WriteLevel(0, {{0, 0, 2, 1}, {1, 0, 2, 1}}, 10, 0, 1);
  StartLevel();
  const engine::Vector3 target = manager->CellWorldPosition(0, 2);
  Touch({target.x, target.y - 3.0f});
  RunSeconds(1.5);
  ASSERT_EQ(shown, std::vector<std::string>{"congratulate pop"});
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Success);
}

// However the celebration ends, a tap, the clip's end or both, one result popup follows, the
// one the level earns, and the fourth level asks for a rating.
TEST_F(ResultsTest, TheCelebrationHandsOverOnceToTheResultTheLevelEarns) {
  struct Case {
    const char* what;
    int levelID;
    bool tap;
    const char* result;
    int ratings;
  };
  // In level order: the streak unlocks for good once a level from number 22 on asks for it.
  const Case cases[] = {
      {"fourth level", 3, true, "game complete pop", 1},
      {"clip end", 5, false, "game complete pop", 0},
      {"level 9, streak still locked", 8, true, "game complete pop", 0},
      {"level 25, tap, then the clip ends", 24, true, "game complete reward pop", 0},
      {"level 26", 25, false, "game complete pop", 0},
      {"level 29", 28, false, "game complete reward pop", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.1);
    _ApplicationModel::SetLevelID(c.levelID);
    _ApplicationModel::SetCurrGameState(GameState::Playing);
    shown.clear();
    ratings = 0;

    PopupExtensions::ShowPopWithCache(popups, "congratulate pop");
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Success);
    RunSeconds(0.5);
    if (c.tap) {
      Tap();
      Tap();
    }
    RunSeconds(kVictorySeconds + 0.5);
    EXPECT_EQ(shown, (std::vector<std::string>{"congratulate pop", c.result}));
    EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{c.result});
    EXPECT_EQ(ratings, c.ratings);
  }
}

TEST_F(ResultsTest, ShownAgainTheCelebrationEndsAgain) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.1);
    shown.clear();
    PopupExtensions::ShowPopWithCache(popups, "congratulate pop");
    RunSeconds(kVictorySeconds + 0.5);
    EXPECT_EQ(shown, (std::vector<std::string>{"congratulate pop", "game complete pop"}));
  }
  EXPECT_TRUE(_CongratulatePop::isInitAnimEvent());
}

TEST_F(ResultsTest, TheLastStepShowsTheBannerThenTheFirstOffer) {
  WriteLevel(0, RowZeroWithGap(), 1);
  StartLevel();
  const engine::Vector3 gap = manager->CellWorldPosition(0, 5);
  Touch({gap.x, gap.y - 3.0f});
  RunSeconds(1.5);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "game over banner");
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  RunSeconds(1.5);
  EXPECT_EQ(shown, (std::vector<std::string>{"game over banner", "game fail first pop"}));
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game fail first pop"});
  EXPECT_GT(manager->board().bubbleMatrix.Count(), 0);
}

TEST_F(ResultsTest, AfterARevivalTheBannerLeadsToTheLaterOffer) {
  _ApplicationModel::SetReviveTimesThisGame(1);
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  PopupExtensions::ShowPopWithCache(popups, "game over banner");
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  RunSeconds(2.5);
  EXPECT_EQ(shown, (std::vector<std::string>{"game over banner", "game fail after pop"}));
}

} // namespace
} // namespace Test_Version::testing
