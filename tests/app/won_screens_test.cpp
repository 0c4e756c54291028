// The popups after a won level as the game's scene builds them, over a level controller, the
// lives, the adverts and a main window that keeps what it was given.

#include "app/scenes/won_screens.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/screens/results/game_complete_pop.hpp"
#include "game/screens/results/game_complete_reward_pop.hpp"
#include "game/screens/results/unlock_chapter_pop.hpp"
#include "game/screens/results/won_level.hpp"
#include "tests/support/design_camera.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Press = engine::Button::PressResult;
using Test_Version::_ApplicationModel;
using Test_Version::_GameCompleteRewardPop;
using Test_Version::_LifeTimerManager;
using Test_Version::_UnlockChapterPop;
using Test_Version::GameState;

// These names are the keys under which the popup manager holds the popups, and what
// ShowPopWithCache takes.
constexpr const char* kComplete = "game complete pop";
constexpr const char* kReward = "game complete reward pop";
constexpr const char* kChapter = "unlock chapter pop";
// Press paths run from the root object's name down to the button, so they depend on the canvas
// being named "popups" in SetUp and on the object names PlaceWonScreens gives.
constexpr const char* kCompleteContinue = "popups/game complete pop/panel/continue button";
constexpr const char* kClaim = "popups/game complete reward pop/panel/claim button";
constexpr const char* kRewardContinue = "popups/game complete reward pop/panel/continue button";
constexpr const char* kChapterContinue = "popups/unlock chapter pop/panel/continue button";

// Home as the result popups see it: it keeps each show's parameters and the level then.
class RecordingWindow final : public UIWindowBase {
 public:
  // `parameter` is null when home was shown with nothing to pass on, which the tests tell apart
  // from parameters that lack a key.
  struct Visit {
    ParamMapPtr parameter;
    int levelID = 0;
  };
  // The level is read here, at the moment of the show, because a later reading could not tell an
  // advance made before home opened from one made after it.
  void afterShow(const ParamMapPtr& parameter) override {
    visits.push_back({parameter, _ApplicationModel::LevelID()});
  }
  std::vector<Visit> visits;
};

// The window that is up during play in these tests; it just has to be shown and left, so nothing
// is recorded.
class PlainWindow final : public UIWindowBase {};

// Sets up the services, both windows, the result popups and a game manager once per test. Tests
// that loop over cases share this one set, so they clear the visits and compare streaks and advert
// counts with values taken at the start of the pass.
class WonScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::testing::MakeDesignCamera();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    ads = engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
    lives = engine::GameObject::Create("lives")->AddComponent<_LifeTimerManager>();

    engine::GameObject* windowsObject = ui::MakeCanvas("windows", 0);
    // The canvas is switched off while its windows and their manager are added, so they come to
    // life together once the set is complete.
    windowsObject->SetActive(false);
    AddWindow<PlainWindow>("game window", windowsObject);
    home = AddWindow<RecordingWindow>("main window", windowsObject);
    windows = windowsObject->AddComponent<WindowManger>();
    windowsObject->SetActive(true);

    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceWonScreens(canvas->transform());
    // The manager is added after the popups have been placed under the same canvas, so that it
    // finds them there.
    popups = canvas->AddComponent<PopupManager>();

    engine::GameObject* controllerObject = engine::GameObject::Create("game manager");
    // The controller needs its stage before it starts, so its object stays inactive until SetStage
    // has been called.
    controllerObject->SetActive(false);
    manager = controllerObject->AddComponent<Test_Version::_GameManager>();
    engine::Transform* stage = engine::GameObject::Create("game stage")->transform();
    manager->SetStage(stage, engine::GameObject::Create("stage content", stage)->transform());
    controllerObject->SetActive(true);
    RunFrames(1);  // the controller's first frame opens home
    // Drops the visit made by the controller's own opening of home; without this, ExpectHomeOnce
    // would count two.
    home->visits.clear();
  }

  // Returns the window component, which belongs to its object. The canvas group goes on first, so
  // it is already there when the window starts.
  template <class W>
  static W* AddWindow(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent->transform());
    object->AddComponent<engine::CanvasGroup>();
    return object->AddComponent<W>();
  }

  // Level `levelID` won and its result popup up, as after the celebration.
  void Win(int levelID, const char* result) {
    _ApplicationModel::SetLevelID(levelID);
    // Leaving home for the game window makes the later return a fresh show, which RecordingWindow
    // then records.
    windows->ShowWindow("game window");
    _ApplicationModel::SetCurrGameState(GameState::Success);
    PopupExtensions::ShowPopWithCache(popups, result);
    // The 0.6 s let the popup finish appearing; the plain result refuses presses before that.
    RunSeconds(0.6);
  }

  // Home shown once with no popup left, the level over.
  const RecordingWindow::Visit& ExpectHomeOnce() {
    RunSeconds(0.3);
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_EQ(popups->CurrShowCount(), 0);
    EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
    // This is EXPECT and not ASSERT because a function that returns a value cannot use ASSERT, so
    // the code has to go on even when home was not shown.
    EXPECT_EQ(home->visits.size(), 1u);
    // The empty static visit gives the caller a valid reference in that case. Otherwise the
    // reference points into `home->visits` and holds until the next clear or the next show of
    // home.
    static const RecordingWindow::Visit none;
    return home->visits.empty() ? none : home->visits.back();
  }

  // Null means either that home got no parameters or that they hold no coin count, so callers
  // check for null before reading the number.
  static const int* Coins(const RecordingWindow::Visit& visit) {
    return visit.parameter ? visit.parameter->Get<int>("obtain_coins_count") : nullptr;
  }
  static const std::string* AfterPop(const RecordingWindow::Visit& visit) {
    return visit.parameter ? visit.parameter->Get<std::string>("after_pop_name") : nullptr;
  }

  // Gives the popup held under `name` as its concrete type, or null when it is of another type.
  template <class Pop>
  Pop* Get(const std::string& name) const {
    return dynamic_cast<Pop*>(popups->popups().at(name).Get());
  }

  // SetUp fills these pointers. The components belong to their game objects, so nothing here is
  // deleted.
  QORVADManager* ads = nullptr;
  _LifeTimerManager* lives = nullptr;
  WindowManger* windows = nullptr;
  RecordingWindow* home = nullptr;
  PopupManager* popups = nullptr;
  Test_Version::_GameManager* manager = nullptr;
};

// Level indexes start at 0, so index 24 is level 25, 28 is level 29 and 34 is level 35. Index 25
// is level 26 and 19 is level 20, which get the plain result, as does any index here while the
// streak is locked.
TEST(WonLevelResultPopTest, RewardOnLevelNumbersEndingInFiveOrNineOnceTheStreakIsUnlocked) {
  struct Case {
    int levelID;
    bool unlocked;
    const char* result;
  };
  for (const Case& c : {Case{24, true, kReward}, Case{28, true, kReward}, Case{34, true, kReward},
                        Case{25, true, kComplete}, Case{29, true, kComplete}, Case{19, true, kComplete},
                        Case{3, true, kComplete}, Case{24, false, kComplete}, Case{28, false, kComplete}}) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelID << (c.unlocked ? " unlocked" : " locked"));
    EXPECT_STREQ(Test_Version::WonLevelResultPop(c.levelID, c.unlocked), c.result);
  }
}

TEST_F(WonScreensTest, ThePlainResultRaisesTheStreakGivesTheLifeBackAndGoesHomeWithTheNextLevel) {
  struct Case {
    int livesBefore;
    int livesAfter;
  };
  // A win gives one life back: 3 becomes 4 and 0 becomes 1. Five is the full count and stays 5,
  // and -1 stands for unlimited lives and must not be counted up to 0.
  for (const Case& c : {Case{3, 4}, Case{0, 1}, Case{5, 5}, Case{-1, -1}}) {
    SCOPED_TRACE(c.livesBefore);
    home->visits.clear();
    lives->SetCachedLifeCnt(c.livesBefore);
    // The streak carries over from one case to the next, so it is compared with its value at the
    // start of the pass.
    const int streak = _ApplicationModel::WinStreak();
    Win(25, kComplete);
    EXPECT_EQ(_ApplicationModel::WinStreak(), streak + 1) << "raised once shown, before any press";

    ASSERT_EQ(engine::Button::PressPath(kCompleteContinue), Press::Pressed);
    // A second press that reaches the handler does nothing.
    Get<Test_Version::_GameCompletePop>(kComplete)->continueBtn->onClick.Raise();
    // The raise above goes straight to the handler, past the button's own check for being
    // interactable. Were it to act again, the level, the life or the streak checked below would be
    // off by one.
    const RecordingWindow::Visit& visit = ExpectHomeOnce();
    EXPECT_EQ(visit.parameter, nullptr) << "no coins, no popup after";
    EXPECT_EQ(visit.levelID, 26) << "advanced as home shows";
    EXPECT_EQ(_ApplicationModel::LevelID(), 26);
    EXPECT_EQ(lives->CachedLifeCnt(), c.livesAfter);
    EXPECT_EQ(_ApplicationModel::WinStreak(), streak + 1);
  }
}

// The plain result takes no press until it has popped in; the reward popup scales in and
// does: Continue then raises the streak once, before home shows.
TEST_F(WonScreensTest, AContinueDuringThePopInRaisesTheStreakOnce) {
  // Two frames after the show the popup is still appearing, which is the moment under test. The
  // helper Win cannot be used in this test because it waits that moment out.
  _ApplicationModel::SetLevelID(25);
  PopupExtensions::ShowPopWithCache(popups, kComplete);
  RunFrames(2);
  EXPECT_EQ(engine::Button::PressPath(kCompleteContinue), Press::NotInteractable);
  // Empties the cache and ends the first popup, so that the reward popup starts alone and no
  // leftover show disturbs the count.
  PopupExtensions::DismissAllPopClearCache(popups);
  RunSeconds(0.5);

  _ApplicationModel::SetLevelID(24);
  windows->ShowWindow("game window");
  _ApplicationModel::SetCurrGameState(GameState::Success);
  home->visits.clear();
  const int streak = _ApplicationModel::WinStreak();
  PopupExtensions::ShowPopWithCache(popups, kReward);
  RunFrames(2);
  ASSERT_EQ(engine::Button::PressPath(kRewardContinue), Press::Pressed);
  // Checked before any more time runs, so the press itself must have raised the streak.
  EXPECT_EQ(_ApplicationModel::WinStreak(), streak + 1);
  ExpectHomeOnce();
  // Runs past the point where the popup would have finished appearing; its usual raise must not
  // come on top of the one made by the press.
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::WinStreak(), streak + 1);
}

TEST_F(WonScreensTest, TheStreakStaysWhileLocked) {
  _ApplicationModel::SetWinStreak(0);
  // Index 5 lies before the streak is unlocked, which the next line confirms, so the count of 0
  // below is due to the lock.
  Win(5, kComplete);
  EXPECT_FALSE(_ApplicationModel::IsUnlockWinStreak());
  EXPECT_EQ(_ApplicationModel::WinStreak(), 0);
}

TEST_F(WonScreensTest, TheRewardGoesHomeWithDoubleCoinsAfterAWatchedAdvertElseWithTheOffer) {
  struct Case {
    engine::AdvertOutcome advert;  // None: Continue without Claim
    int coins;
  };
  // The offer is 300 coins: a watched advert doubles it to 600, and going on without one brings
  // the 300.
  for (const Case& c : {Case{engine::AdvertOutcome::Complete, 600}, Case{engine::AdvertOutcome::None, 300}}) {
    SCOPED_TRACE(engine::ToString(c.advert));
    home->visits.clear();
    lives->SetCachedLifeCnt(2);
    const int streak = _ApplicationModel::WinStreak();
    // The list of scripted adverts grows over the passes, so the test compares its length before
    // and after.
    const std::size_t advertsBefore = engine::Adverts::scripted().calls().size();
    Win(24, kReward);
    auto* pop = Get<_GameCompleteRewardPop>(kReward);
    EXPECT_EQ(pop->rewardCntTex->text(), "+300");
    EXPECT_EQ(_ApplicationModel::WinStreak(), streak + 1);

    if (c.advert == engine::AdvertOutcome::None) {
      ASSERT_EQ(engine::Button::PressPath(kRewardContinue), Press::Pressed);
      // Already on its way home, Claim shows no advert.
      engine::Button::PressPath(kClaim);
    } else {
      engine::Adverts::SetNextOutcome(c.advert);
      ASSERT_EQ(engine::Button::PressPath(kClaim), Press::Pressed);
      // While the advert shows, neither button acts.
      engine::Button::PressPath(kRewardContinue);
      engine::Button::PressPath(kClaim);
      // No time has run since Claim was pressed, so the advert is still up: home has not been
      // shown and the popup is still open.
      EXPECT_EQ(home->visits.size(), 0u);
      EXPECT_EQ(popups->CurrShowCount(), 1);
    }
    const RecordingWindow::Visit& visit = ExpectHomeOnce();
    ASSERT_NE(Coins(visit), nullptr);
    EXPECT_EQ(*Coins(visit), c.coins);
    EXPECT_EQ(AfterPop(visit), nullptr);
    EXPECT_EQ(visit.levelID, 25);
    EXPECT_EQ(lives->CachedLifeCnt(), 3);
    // One call for the Claim pass even though Claim was pressed twice, and none for the Continue
    // pass even though Claim was pressed after it.
    EXPECT_EQ(engine::Adverts::scripted().calls().size() - advertsBefore,
              c.advert == engine::AdvertOutcome::None ? 0u : 1u);
  }
}

TEST_F(WonScreensTest, AnAdvertClosedEarlyLeavesTheRewardOpenWithBothButtonsWorking) {
  for (engine::AdvertOutcome early : {engine::AdvertOutcome::Skip, engine::AdvertOutcome::Close}) {
    SCOPED_TRACE(engine::ToString(early));
    home->visits.clear();
    Win(28, kReward);
    engine::Adverts::SetNextOutcome(early);
    ASSERT_EQ(engine::Button::PressPath(kClaim), Press::Pressed);
    RunSeconds(0.3);
    // Neither Skip nor Close earns the reward, so the popup stays, home is not shown and the level
    // is not advanced.
    EXPECT_EQ(home->visits.size(), 0u);
    EXPECT_EQ(popups->CurrShowCount(), 1);
    EXPECT_EQ(_ApplicationModel::LevelID(), 28);

    // Claim works again: a second advert, watched, doubles.
    engine::Adverts::SetNextOutcome(early);
    // This second advert ends early as well, so home is still unvisited and the popup is there for
    // Continue to act on.
    ASSERT_EQ(engine::Button::PressPath(kClaim), Press::Pressed);
    RunSeconds(0.3);
    EXPECT_EQ(home->visits.size(), 0u);
    // And Continue works: the offer, not doubled.
    ASSERT_EQ(engine::Button::PressPath(kRewardContinue), Press::Pressed);
    const RecordingWindow::Visit& visit = ExpectHomeOnce();
    ASSERT_NE(Coins(visit), nullptr);
    EXPECT_EQ(*Coins(visit), 300);
    EXPECT_EQ(_ApplicationModel::LevelID(), 29);
  }
}

TEST_F(WonScreensTest, ClaimWithNoAdvertReadyShowsTheHintAndChangesNothingElse) {
  Win(24, kReward);
  auto* pop = Get<_GameCompleteRewardPop>(kReward);
  // The hint must be off to begin with, or finding it on after the press would prove nothing.
  ASSERT_FALSE(pop->rewardFailHint->activeSelf());
  // An outcome of None scripts the case where no advert is ready when Claim is pressed.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::None);
  ASSERT_EQ(engine::Button::PressPath(kClaim), Press::Pressed);
  RunSeconds(0.3);
  EXPECT_TRUE(pop->rewardFailHint->activeSelf());
  EXPECT_EQ(popups->CurrShowCount(), 1);
  EXPECT_EQ(home->visits.size(), 0u);
  // The state is still Success, so the refused claim has not ended the level.
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Success);

  // Once an advert is ready, Claim shows it.
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ASSERT_EQ(engine::Button::PressPath(kClaim), Press::Pressed);
  // The doubled 300 offer: the earlier refusal costs the player nothing.
  EXPECT_EQ(*Coins(ExpectHomeOnce()), 600);

  // The next win's offer starts without the old hint.
  Win(34, kReward);
  // `pop` is the same object as in the first win, so a hint left on would still be visible here
  // unless showing the popup resets it.
  EXPECT_FALSE(pop->rewardFailHint->activeSelf());
}

TEST_F(WonScreensTest, EachResultWorksAsNewWhenShownAgain) {
  for (const auto& [result, button] : {std::pair{kComplete, kCompleteContinue}, std::pair{kReward, kRewardContinue}}) {
    SCOPED_TRACE(result);
    // The second round reuses the same popup object, so whatever blocks a second press within one
    // show has to be reset by the next show.
    for (int round = 0; round < 2; ++round) {
      home->visits.clear();
      // Win opens the popup it is told to, whatever the level number, so the level can simply
      // continue from where the last round left it.
      const int level = _ApplicationModel::LevelID();
      Win(level, result);
      ASSERT_EQ(engine::Button::PressPath(button), Press::Pressed);
      ExpectHomeOnce();
      EXPECT_EQ(_ApplicationModel::LevelID(), level + 1);
    }
  }
}

TEST_F(WonScreensTest, AChaptersLastLevelGoesHomeToTheChapterCardWhoseContinueAdvancesLevelAndChapter) {
  for (const auto& [result, button] : {std::pair{kComplete, kCompleteContinue}, std::pair{kReward, kRewardContinue}}) {
    SCOPED_TRACE(result);
    home->visits.clear();
    // The previous pass ended in chapter 1, so the chapter is set back to 0 before level index 19,
    // its last, is won again.
    _ApplicationModel::SetCurrChapterIdx(0);
    Win(19, result);
    ASSERT_EQ(engine::Button::PressPath(button), Press::Pressed);
    const RecordingWindow::Visit& visit = ExpectHomeOnce();
    ASSERT_NE(AfterPop(visit), nullptr);
    // Home is told which popup to open next by name; the card itself is opened by the test, since
    // this home just records.
    EXPECT_EQ(*AfterPop(visit), kChapter);
    EXPECT_EQ(visit.levelID, 19) << "not advanced as home shows";
    if (result == std::string(kReward)) {
      ASSERT_NE(Coins(visit), nullptr) << "a rewarded win that closes a chapter still brings its coins";
      EXPECT_EQ(*Coins(visit), 300);
    }

    // Home opens the card, as told.
    PopupExtensions::ShowPopWithCache(popups, kChapter);
    auto* card = Get<_UnlockChapterPop>(kChapter);
    // With chapter index 0 completed, the card shows the second chapter, whose picture is numbered
    // from 1: "Sprites/chapter2".
    EXPECT_EQ(card->chapterNameTex->text(), "CrystalStone");
    EXPECT_EQ(card->chapterPicture->sprite(), "Sprites/chapter2");
    RunSeconds(0.2);
    ASSERT_EQ(engine::Button::PressPath(kChapterContinue), Press::Pressed);
    engine::Button::PressPath(kChapterContinue);  // one press per show
    RunFrames(1);
    // One frame after the press the level and chapter have already moved on, while the card is
    // still folding away; the advance does not wait for the animation.
    EXPECT_EQ(_ApplicationModel::LevelID(), 20);
    EXPECT_EQ(_ApplicationModel::CurrChapterIdx(), 1);
    EXPECT_TRUE(card->popStates->IsInState(_UnlockChapterPop::kClickClip));
    EXPECT_EQ(popups->CurrShowCount(), 1) << "open while the card folds away";
    RunSeconds(0.7);
    EXPECT_EQ(popups->CurrShowCount(), 0);
    EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
    // Read again after the card has closed, so neither the second press nor the closing itself may
    // advance the level to 21.
    EXPECT_EQ(_ApplicationModel::LevelID(), 20);
  }
}

TEST_F(WonScreensTest, TheChapterCardNamesTheChapterAfterTheOneCompleted) {
  // Indexed by the chapter just completed, so entry 0 is the name of the second chapter.
  const char* names[] = {"CrystalStone", "Swing", "Marsh", "Snowball"};
  for (int completed = 0; completed < 4; ++completed) {
    SCOPED_TRACE(completed);
    _ApplicationModel::SetCurrChapterIdx(completed);
    PopupExtensions::ShowPopWithCache(popups, kChapter);
    // No frame has run since the show, so the name must be set by the show itself.
    EXPECT_EQ(Get<_UnlockChapterPop>(kChapter)->chapterNameTex->text(), names[completed]);
    RunSeconds(0.2);
    ASSERT_EQ(engine::Button::PressPath(kChapterContinue), Press::Pressed) << "each show takes its press";
    RunSeconds(0.7);
    // The card's Continue moves the chapter on by one; after the last pass the index is 4, which
    // is what the final show below starts from.
    EXPECT_EQ(_ApplicationModel::CurrChapterIdx(), completed + 1);
  }
  // After the last chapter there is none to name: an empty name and an error line, no crash.
  PopupExtensions::ShowPopWithCache(popups, kChapter);
  EXPECT_EQ(Get<_UnlockChapterPop>(kChapter)->chapterNameTex->text(), "");
}

} // namespace
} // namespace app
