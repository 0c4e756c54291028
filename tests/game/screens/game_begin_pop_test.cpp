/*
 * Drives the level-start popup and its win-streak meter in a test scene and checks what opening,
 * tapping and closing do to lives, booster counts, the chosen booster mask and the current window.
 * SetUp prepares level files, a fixed wall clock and the timers, while AddPopups builds the popup
 * from bare UI objects. A test puts its state into _ApplicationModel, calls Open, presses buttons,
 * runs frames and reads the results. The state must be set before Open, because the show itself
 * settles locks, gift, guides and streak. Table tests rebuild the fixture for each row so that no
 * row inherits another's state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/timers/copter_infinity_timer.hpp"
#include "game/data/timers/pixie_infinity_timer.hpp"
#include "game/data/timers/thunder_infinity_timer.hpp"
#include "game/data/timers/timer_manager.hpp"
#include "game/screens/begin/game_begin_pop.hpp"
#include "game/screens/begin/prep_prop_item_display.hpp"
#include "game/screens/begin/win_streak_display.hpp"
#include "tests/game/screens/screens_scene.hpp"
#include "tests/support/temp_path.hpp"

namespace Test_Version::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBegin = "game begin pop";

// Counts the recorded audio calls that start with "play", the sound's name and a space. The
// closing space keeps "win streak 1" from also matching a longer name such as "win streak 10".
int SoundCount(const std::string& sound) {
  int count = 0;
  for (const std::string& call : engine::Audio::recorder().calls()) {
    if (call.starts_with("play " + sound + " ")) ++count;
  }
  return count;
}

// The screens with "game begin pop" (three toggles and the meter), the guide masks and the
// purchase popups; levels of index 15, 16, 17 and 21 are Classic, 18 is a Soar level, 19
// has no file.
class GameBeginPopTest : public ScreensSceneTest {
 protected:
  void SetUp() override {
    // The extra popups and the masks are requested before the base SetUp runs, because that is
    // where the scene is built.
    extraPopups = {"purchase life pop", "purchase item pop"};
    withMasks = true;
    ScreensSceneTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    // After the reset, which puts the system clock back.
    clock = std::make_shared<engine::ManualClock>(kNow * 1000);
    engine::WallClock::Set(clock);
    dir = TestTempPath("begin_pop_");
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    // File names count from 1 while indices count from 0, so index 16 is written as level17.json.
    // Index 19 is left out on purpose: it is the level that the refusal test tries to open.
    for (const auto& [index, mode] : {std::pair{15, 0}, {16, 0}, {17, 0}, {18, 2}, {21, 0}}) {
      nlohmann::json si = nlohmann::json::array();
      for (int col = 0; col < 11; ++col) si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", 1}, {"s", 0}});
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the overlay is added below.
      std::ofstream(dir / "Data" / ("level" + std::to_string(index + 1) + ".json"))
          << nlohmann::json{{"i", index}, {"m", mode}, {"d", 0}, {"sc", 20 + index}, {"cm", 1}, {"si", si}}.dump();
    }
    engine::Resources::AddOverlay(dir);

    lives = engine::GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
    engine::GameObject* timerRoot = engine::GameObject::Create("timer manager");
    // The root stays inactive until its timer list is filled, so that nothing which waits for
    // activation can run against an empty or partial list.
    timerRoot->SetActive(false);
    auto* timers = timerRoot->AddComponent<_TimerManager>();
    auto child = [timerRoot](const char* key) { return engine::GameObject::Create(key, timerRoot->transform()); };
    timers->timers = {
        child(_GameConstants::PIXIE_PROP_TIMER_KEY)->AddComponent<_PixieInfinityTimer>(),
        child(_GameConstants::THUNDER_PROP_TIMER_KEY)->AddComponent<_ThunderInfinityTimer>(),
        child(_GameConstants::COPTER_PROP_TIMER_KEY)->AddComponent<_CopterInfinityTimer>(),
    };
    timerRoot->SetActive(true);
    // Five lives is the starting point that tests rely on when they expect 5 afterwards without
    // setting a count themselves.
    lives->SetCachedLifeCnt(5);
  }

  // Also called by hand in the middle of tests, always followed by SetUp, so it has to leave the
  // fixture ready to be built again. The scene goes first and its files after it; the error code
  // overload keeps a failed delete from throwing.
  void TearDown() override {
    ScreensSceneTest::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Wires the popup's references by hand. Layouts that the popup is expected to switch on, such as
  // the unlock hint and the button light, start inactive, so finding them active later proves that
  // the popup did it.
  void AddPopups(engine::Transform* parent) override {
    engine::GameObject* object = engine::GameObject::CreateUI(kBegin, parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::Transform* panel = engine::GameObject::CreateUI("panel", object->transform())->transform();
    pop = object->AddComponent<_GameBeginPop>();
    pop->targetTex = Make<engine::Text>("goal", panel);
    for (auto [name, type] : {std::pair{"pixie toggle", PropType::Pixie}, {"thunder toggle", PropType::Thunder},
                              {"copter toggle", PropType::Copter}}) {
      pop->propCtrls.emplace_back(MakeToggle(name, type, panel));
    }
    engine::GameObject* hintLayout = engine::GameObject::CreateUI("unlock prep prop layout", panel);
    hint = Make<engine::Text>("hint", hintLayout->transform());
    hintLayout->SetActive(false);
    pop->unlockPrepPropLayout = hintLayout;
    pop->playBtn = play = Make<engine::Button>("play button", panel);
    pop->closeBtn = close = Make<engine::Button>("close button", panel);
    engine::GameObject* light = engine::GameObject::CreateUI("light", panel);
    light->SetActive(false);
    pop->btnLight = light;
    MakeMeter(panel);
  }

  // Creates a UI object under the parent and returns its new component of type T; the object
  // itself stays reachable through the component.
  template <class T>
  static T* Make(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<T>();
  }

  // The button sits on the toggle's own object, while count, plus, timer and check mark hang under
  // the unlocked layout. Both layouts start inactive, so the one showing after Open is the
  // toggle's own choice.
  _PrepPropItemDisplay* MakeToggle(const std::string& name, PropType type, engine::Transform* panel) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, panel);
    auto* toggle = object->AddComponent<_PrepPropItemDisplay>();
    toggle->propType = type;
    toggle->propBtn = object->AddComponent<engine::Button>();
    engine::GameObject* locked = engine::GameObject::CreateUI("locked", object->transform());
    locked->SetActive(false);
    toggle->lockedLayout = locked;
    engine::GameObject* unlocked = engine::GameObject::CreateUI("unlocked", object->transform());
    toggle->propCntTex = Make<engine::Text>("count", unlocked->transform());
    toggle->propPlus = Make<engine::Image>("plus", unlocked->transform());
    engine::GameObject* timer = engine::GameObject::CreateUI("timer", unlocked->transform());
    toggle->timerTex = timer->AddComponent<engine::Text>();
    toggle->timer = timer;
    toggle->checkMarks = {Make<engine::Image>("check", unlocked->transform())};
    unlocked->SetActive(false);
    toggle->unlockedLayout = unlocked;
    return toggle;
  }

  // Builds the locked and unlocked halves of the meter with two animators. The state names must
  // match what the meter plays: "drelwynG_2" is the resting picture for a streak of 2 and
  // "drelwynG_2t0" the change from 2 to 0.
  void MakeMeter(engine::Transform* panel) {
    engine::GameObject* object = engine::GameObject::CreateUI("meter", panel);
    meter = object->AddComponent<_WinStreakDisplay>();
    engine::GameObject* locked = engine::GameObject::CreateUI("lock", object->transform());
    meter->hintTex = locked->AddComponent<engine::Text>();
    locked->SetActive(false);
    meter->lockLayout = locked;
    engine::GameObject* unlocked = engine::GameObject::CreateUI("unlock", object->transform());
    unlocked->SetActive(false);
    meter->unlockLayout = unlocked;
    engine::AnimatorController progress;
    for (const char* state : {"drelwynG_0", "drelwynG_1", "drelwynG_2", "drelwynG_3", "drelwynG_0t1", "drelwynG_1t2",
                              "drelwynG_2t3", "drelwynG_1t0", "drelwynG_2t0", "drelwynG_3t0"}) {
      progress.AddState(state, 10.0f, true);
    }
    meter->progressStates = Make<engine::Animator>("progress", unlocked->transform());
    meter->progressStates->SetController(progress);
    engine::AnimatorController character;
    for (const char* state : {"drelwyn_idle", "drelwyn_blink", "drelwyn_sad"}) character.AddState(state, 10.0f, true);
    meter->drelwynStates = Make<engine::Animator>("drelwyn", unlocked->transform());
    meter->drelwynStates->SetController(character);
    meter->drelwynStates->Play("drelwyn_idle");
  }

  // Shows the popup on the level as the home page does, and lets its show animation end.
  void Open(int levelID, ParamMapPtr parameter = nullptr) {
    // The level is chosen before the show because the popup judges the current level while it
    // opens.
    _ApplicationModel::SetLevelID(levelID);
    PopupExtensions::ShowPopWithCache(popups, kBegin, std::move(parameter));
    RunSeconds(0.5);
  }

  // Finds a toggle by its booster type instead of by list position. Returns null when no toggle
  // has the type, and callers use the result without a check, so they may ask only for the three
  // types made in AddPopups.
  _PrepPropItemDisplay* Toggle(PropType type) const {
    for (const auto& ref : pop->propCtrls) {
      if (ref.Get()->PropType() == type) return ref.Get();
    }
    return nullptr;
  }

  // Name of the popup in front according to the popup cache history, and "" when none is left.
  // This is separate from Current, which names the window underneath.
  std::string Top() const { return PopupExtensions::PopCacheHistoryName(popups); }

  std::string Current() const {
    UIWindowBase* current = nullptr;
    return windows->TryGetCurrent(current) ? current->name() : "";
  }

  // The booster guide already seen, as on every level after it.
  static void GuideSeen() { _ApplicationModel::SetIsDisplayPrepPropGuide(true); }

  // 2026-03-10 12:00 UTC.
  static constexpr std::int64_t kNow = 20522LL * 86400 + 12 * 3600;

  std::shared_ptr<engine::ManualClock> clock;
  fs::path dir;
  // These pointers refer to objects of the current scene. Every SetUp fills them anew, so a copy
  // taken before a TearDown must not be used after it.
  _LifeTimerManager* lives = nullptr;
  _GameBeginPop* pop = nullptr;
  _WinStreakDisplay* meter = nullptr;
  engine::Text* hint = nullptr;
  engine::Button* play = nullptr;
  engine::Button* close = nullptr;
};

// How the popup opens on a level and what its toggles and Play then do.
TEST_F(GameBeginPopTest, ShowTapAndPlayByCase) {
  // One row holds the state before the show, what the popup shows, and the result of a Pixie tap
  // followed by Play. A pixieShown of -1 skips the count and plus checks, for toggles that show no
  // count.
  struct Case {
    const char* name;
    int levelID;
    int lifeCnt;
    int pixieCnt;
    std::function<void()> prepare;
    // After the show.
    bool locked;
    int pixieShown;
    bool guideMask;
    // A tap on the Pixie toggle, then Play.
    bool pixieSelected;
    const char* top;  // the popup in front afterwards ("" when the game window opened)
    int lifeAfter;
    int pixieAfter;
  };
  // Row two traced: Pixie starts at 0, the gift makes it 3, the tap chooses it, and Play spends
  // one booster and one life, leaving 2 Pixies and 4 lives. With a lifeCnt of -1 lives are
  // unlimited, so the count stays -1 while the booster is still spent.
  const Case cases[] = {
      {"locked before index 16", 15, 5, 2, [] {}, true, -1, false, false, "", 4, 2},
      {"first show at 16 gives the gift and runs the guide", 16, 5, 0, [] {}, false, 3, true, true, "", 4, 2},
      {"none left asks for a purchase", 17, 5, 0, GuideSeen, false, 0, false, false, "purchase item pop", 5, 0},
      {"unlimited Pixie is chosen and not spent", 17, 5, 1,
       [] {
         GuideSeen();
         _ApplicationModel::setPropInfinityTime(PropType::Pixie, 90);
       },
       false, -1, false, true, "", 4, 1},
      {"no life asks for one and spends nothing", 17, 0, 1, GuideSeen, false, 1, false, true, "purchase life pop", 0, 1},
      {"unlimited lives start for free", 17, -1, 1, GuideSeen, false, 1, false, true, "", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's first scene is dropped too, so that the first row starts in the same way as
    // the others.
    TearDown();
    SetUp();
    // Has to follow SetUp, which sets five lives of its own.
    lives->SetCachedLifeCnt(c.lifeCnt);
    _ApplicationModel::SetPropCnt(PropType::Pixie, c.pixieCnt);
    c.prepare();
    Open(c.levelID);
    ASSERT_FALSE(pop->levelRefused());
    _PrepPropItemDisplay* pixie = Toggle(PropType::Pixie);

    EXPECT_EQ(pixie->isLocked, c.locked);
    EXPECT_EQ(pop->unlockPrepPropLayout.Get()->activeSelf(), c.locked);
    if (c.locked) {
      // The hint shows the level number, which is one above the index: the boosters unlock at
      // index 16, shown as Lv.17.
      EXPECT_EQ(hint->text(), "Unlock at Lv.17");
    }
    EXPECT_EQ(pixie->currLayout(), (c.locked ? pixie->lockedLayout : pixie->unlockedLayout).Get());
    if (c.pixieShown >= 0) {
      EXPECT_EQ(pixie->propCntTex.Get()->text(), std::to_string(c.pixieShown));
      // The plus stands for "none left", so it may show only at a count of zero.
      EXPECT_EQ(pixie->propPlus.Get()->gameObject()->activeSelf(), c.pixieShown == 0);
    }
    EXPECT_EQ(Showing("prep prop guide mask"), c.guideMask);
    if (c.guideMask) {
      // The gift covers all three boosters, not just the one this table follows.
      EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Thunder), 3);
      EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Copter), 3);
    }

    // The tap chooses an ordinary toggle, but in the unlimited row the booster is already chosen
    // and its button takes no press, so the choice stays. A locked toggle ignores the tap as well.
    pixie->propBtn.Get()->Press();
    RunFrames(1);
    EXPECT_FALSE(Showing("prep prop guide mask"));
    EXPECT_EQ(HasFlag(_ApplicationModel::SelectedPropMask(), PropType::Pixie), c.pixieSelected);
    // With no Pixie left, the tap has already put the purchase popup in front, so Play is pressed
    // only while the begin popup is still on top.
    if (Top() == kBegin) {
      play->Press();
      RunSeconds(0.5);
    }
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(Current(), c.top[0] == '\0' ? "game window" : "main window");
    EXPECT_EQ(lives->CachedLifeCnt(), c.lifeAfter);
    EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Pixie), c.pixieAfter);
    if (c.top[0] == '\0') {
      // The chosen boosters travel to the game window. The model's own mask must be empty by then,
      // or the choice would carry over into the next level.
      EXPECT_EQ(window->prepPropMask(), c.pixieSelected ? PropType::Pixie : PropType::Null);
      EXPECT_EQ(_ApplicationModel::SelectedPropMask(), PropType::Null);  // the window's after action
    }
  }
}

// Follows the gift show through a tap and a purchase, then back to the same popup. The second show
// must keep the earlier choice and must not repeat the gift or the guide.
TEST_F(GameBeginPopTest, GiftComesOnceAndAPurchaseReturnsWithTheBoosterChosen) {
  _ApplicationModel::SetPropCnt(PropType::Pixie, 0);
  Open(16);
  ASSERT_TRUE(Showing("prep prop guide mask"));
  Toggle(PropType::Thunder)->propBtn.Get()->Press();  // any toggle ends the guide
  EXPECT_FALSE(Showing("prep prop guide mask"));
  EXPECT_TRUE(Toggle(PropType::Thunder)->IsOn());

  // Spent down to none, the Pixie toggle asks for more; buying selects it and closes.
  _ApplicationModel::SetPropCnt(PropType::Pixie, 0);
  Toggle(PropType::Pixie)->propBtn.Get()->Press();
  ASSERT_EQ(Top(), "purchase item pop");
  // These lines do by hand what a completed purchase leaves behind: three more Pixies, and Pixie
  // added to the mask. The OR matters, since a plain assignment would drop the Thunder chosen
  // earlier.
  _ApplicationModel::ObtainProp(PropType::Pixie, 3, "buy");
  _ApplicationModel::SetSelectedPropMask(_ApplicationModel::SelectedPropMask() | PropType::Pixie);
  PopupExtensions::DismissPopWithCache(popups, "purchase item pop");
  RunSeconds(0.5);
  ASSERT_EQ(Top(), kBegin);
  EXPECT_TRUE(Toggle(PropType::Pixie)->IsOn());
  EXPECT_EQ(Toggle(PropType::Pixie)->propCntTex.Get()->text(), "3");
  EXPECT_TRUE(Toggle(PropType::Thunder)->IsOn());
  EXPECT_FALSE(Showing("prep prop guide mask"));
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Copter), 3);  // no second gift
}

// An unlimited booster is switched on by itself and cannot be switched off while its time runs.
// When the 90 seconds are over the toggle stays chosen, but shows its count of 2 again and can be
// pressed.
TEST_F(GameBeginPopTest, UnlimitedPixieShowsItsCountdownAndTurnsBackIntoACountedToggle) {
  GuideSeen();
  _ApplicationModel::SetPropCnt(PropType::Pixie, 2);
  _ApplicationModel::setPropInfinityTime(PropType::Pixie, 90);
  Open(17);
  _PrepPropItemDisplay* pixie = Toggle(PropType::Pixie);
  EXPECT_TRUE(pixie->isInfinity);
  EXPECT_TRUE(pixie->IsOn());
  EXPECT_TRUE(pixie->timer.Get()->activeSelf());
  EXPECT_FALSE(pixie->propBtn.Get()->interactable());
  EXPECT_EQ(pixie->timerTex.Get()->text(), "01:30");
  EXPECT_FLOAT_EQ(pixie->checkMarks[0].Get()->color().a, 1.0f);

  // The clock passes the 90 second end by one second, and the frames after it give the timer and
  // the toggle the chance to notice.
  clock->AdvanceMillis(91 * 1000);
  RunSeconds(91);
  EXPECT_FALSE(pixie->isInfinity);
  EXPECT_TRUE(pixie->IsOn());
  EXPECT_FALSE(pixie->timer.Get()->activeSelf());
  EXPECT_TRUE(pixie->propBtn.Get()->interactable());
  EXPECT_EQ(pixie->propCntTex.Get()->text(), "2");
  ASSERT_TRUE(pixie->propBtn.Get()->Press());
  EXPECT_FALSE(pixie->IsOn());
  EXPECT_FALSE(HasFlag(_ApplicationModel::SelectedPropMask(), PropType::Pixie));
}

// A level without a file must not leave a popup from which an older, still loaded level could be
// started. Level 17 is loaded first as that older record, and neither its step count nor the lives
// may change.
TEST_F(GameBeginPopTest, ALevelThatCannotBePlayedClosesThePopupAndPlayStartsNothing) {
  struct Case {
    int levelID;
    const char* line;
  };
  for (const Case& c : {Case{19, ""}}) {
    SCOPED_TRACE(c.levelID);
    TearDown();
    SetUp();
    GuideSeen();
    ASSERT_TRUE(_ApplicationModel::LoadLevelJson(17));  // the record Play must not start
    const int steps = _ApplicationModel::TotalStep();

    _ApplicationModel::SetLevelID(c.levelID);
    // Shown directly instead of through Open, whose half second of frames would let the popup
    // close before Play could be pressed.
    PopupExtensions::ShowPopWithCache(popups, kBegin);
    EXPECT_TRUE(pop->levelRefused());
    play->Press();  // in the frame before it closes
    RunSeconds(0.5);
    EXPECT_FALSE(Showing(kBegin));
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(Current(), "main window");
    EXPECT_EQ(lives->CachedLifeCnt(), 5);
    EXPECT_EQ(_ApplicationModel::TotalStep(), steps);
    if (c.line[0] != '\0') {
      EXPECT_TRUE(Logged(c.line));
    }
  }
}

// After the first press that hands over to something else, every further press in the same show is
// ignored. Showing the popup again makes the buttons work once more.
TEST_F(GameBeginPopTest, EachButtonActsOncePerShow) {
  GuideSeen();
  lives->SetCachedLifeCnt(0);
  Open(17);
  // Without lives the first Play asks for the lives popup. The second Play must not add another,
  // and Close must not take the begin popup out of the history.
  play->Press();
  play->Press();
  close->Press();
  RunSeconds(0.5);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{kBegin, "purchase life pop"}));

  // Shown again once the lives popup closes: Play works again and starts the level.
  lives->SetCachedLifeCnt(1);
  PopupExtensions::DismissPopWithCache(popups, "purchase life pop");
  RunSeconds(0.5);
  ASSERT_EQ(Top(), kBegin);
  // Close right after a successful Play must not undo it: the game window opens and the single
  // life is spent, 1 to 0.
  play->Press();
  close->Press();
  RunSeconds(0.5);
  EXPECT_EQ(Current(), "game window");
  EXPECT_EQ(lives->CachedLifeCnt(), 0);

  // A toggle's purchase request is a hand-over too.
  TearDown();
  SetUp();
  GuideSeen();
  _ApplicationModel::SetPropCnt(PropType::Pixie, 0);
  _ApplicationModel::SetPropCnt(PropType::Thunder, 0);
  Open(17);
  // The Pixie request wins. Thunder also has none left but may not ask for a second purchase, and
  // Play may not spend a life, so all five remain.
  Toggle(PropType::Pixie)->propBtn.Get()->Press();
  Toggle(PropType::Thunder)->propBtn.Get()->Press();
  play->Press();
  EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{kBegin, "purchase item pop"}));
  EXPECT_EQ(lives->CachedLifeCnt(), 5);
}

// Leaving through Close drops the chosen boosters as well as the popup, so the next show does not
// start with an old choice.
TEST_F(GameBeginPopTest, CloseClearsTheChoiceAndGoesHome) {
  GuideSeen();
  _ApplicationModel::SetPropCnt(PropType::Copter, 1);
  Open(17);
  Toggle(PropType::Copter)->propBtn.Get()->Press();
  ASSERT_EQ(_ApplicationModel::SelectedPropMask(), PropType::Copter);
  close->Press();
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::SelectedPropMask(), PropType::Null);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  EXPECT_EQ(Current(), "main window");
}

TEST_F(GameBeginPopTest, PlayLightShinesForASecond) {
  engine::GameObject* light = pop->btnLight.Get();
  pop->PlayBtnLight();
  EXPECT_TRUE(light->activeSelf());
  RunSeconds(0.5);
  // The second call comes at 0.5 seconds and the check at 1.1 seconds. Had the call restarted the
  // second, the light would stay on until 1.5.
  pop->PlayBtnLight();  // already lit: the first second still counts
  RunSeconds(0.6);
  EXPECT_FALSE(light->activeSelf());
}

// --- The win-streak meter ---

class WinStreakMeterTest : public GameBeginPopTest {
 protected:
  // Unlocked from level index 21 on; the guide seen unless a test says otherwise.
  void OpenUnlocked(int streak, ParamMapPtr parameter = nullptr) {
    // Both guides are marked as seen and the streak is set before the show, so the meter opens at
    // this streak instead of the guide's starting value. The start count and the parameter can
    // still reset it during the show.
    GuideSeen();
    _ApplicationModel::SetIsDisplayWinStreakGuide(true);
    _ApplicationModel::SetLevelID(21);
    _ApplicationModel::SetWinStreak(streak);
    Open(21, std::move(parameter));
  }
  std::string Progress() const { return StateOn(meter->progressStates.Get(), 0); }
  std::string Character() const { return StateOn(meter->drelwynStates.Get(), 0); }
};

TEST_F(WinStreakMeterTest, StreakChangesPlayTheirTransition) {
  struct Case {
    int from;
    int to;
    const char* progress;
    const char* character;  // 10 frames later
    const char* sound;
  };
  // The meter has pictures for 0 to 3 only, and larger streaks rest on 3. So 5 to 6 changes no
  // picture and plays no sound, and a loss from 6 goes straight to "drelwynG_0", while a loss from
  // exactly 3 plays "drelwynG_3t0".
  const Case cases[] = {
      {0, 1, "drelwynG_0t1", "drelwyn_blink", "win streak 1"},
      {1, 2, "drelwynG_1t2", "drelwyn_blink", "win streak 2"},
      {2, 3, "drelwynG_2t3", "drelwyn_blink", "win streak 3"},
      {5, 6, "drelwynG_3", "drelwyn_blink", ""},
      {1, 0, "drelwynG_1t0", "drelwyn_sad", ""},
      {2, 0, "drelwynG_2t0", "drelwyn_sad", ""},
      {3, 0, "drelwynG_3t0", "drelwyn_sad", ""},
      {6, 0, "drelwynG_0", "drelwyn_sad", ""},
      {2, 2, "drelwynG_2", "drelwyn_idle", ""},
      {7, 7, "drelwynG_3", "drelwyn_idle", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    TearDown();
    SetUp();
    OpenUnlocked(c.from);
    ASSERT_EQ(Progress(), _WinStreakDisplay::IdleState(c.from));
    const int sounds = c.sound[0] != '\0' ? SoundCount(c.sound) : 0;
    _ApplicationModel::SetWinStreak(c.to);
    // The model raises no change to the same value; a raise of it still must not move the meter.
    if (c.from == c.to) _ApplicationModel::onWinStreakChanged().Raise(c.to);
    // Read before any frame has run: the progress picture changes inside the model's event,
    // whereas the character's blink waits for its delay.
    EXPECT_EQ(Progress(), c.progress);
    RunFrames(_WinStreakDisplay::kBlinkDelayFrames + 1);
    EXPECT_EQ(Character(), c.character);
    if (c.sound[0] != '\0') {
      EXPECT_EQ(SoundCount(c.sound), sounds + 1);
    }
    // Expects zero instead of "unchanged", so opening at the starting streak must be silent too.
    // It also relies on the rebuilt fixture beginning with no recorded sounds from earlier rows.
    for (const char* s : {"win streak 1", "win streak 2", "win streak 3"}) {
      if (std::string(s) != c.sound) {
        EXPECT_EQ(SoundCount(s), 0) << s;
      }
    }
    EXPECT_EQ(meter->winStreakCnt, c.to);
  }
}

// Opening the popup can itself end a streak. A level already begun once counts as lost, and a
// streak given as a parameter replaces the current one; only a first attempt without a parameter
// leaves the 2 alone.
TEST_F(WinStreakMeterTest, HowTheShowSetsTheStreak) {
  struct Case {
    const char* name;
    int startTimes;
    bool retry;  // "win streak" 0 given, as the failure popups do
    int streakAfter;
    const char* progress;
  };
  const Case cases[] = {
      {"first attempt keeps the streak", 0, false, 2, "drelwynG_2"},
      {"a level begun before loses it", 1, false, 0, "drelwynG_2t0"},
      {"a retry loses it whatever the attempts", 0, true, 0, "drelwynG_2t0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set before the show, which is when the meter compares the number of starts.
    _ApplicationModel::SetStartTimesThisLevel(c.startTimes);
    ParamMapPtr parameter;
    if (c.retry) {
      parameter = MakeParams();
      parameter->Add(_GameConstants::PARAMS_KEY_WIN_STREAK, 0);
    }
    OpenUnlocked(2, parameter);
    EXPECT_EQ(_ApplicationModel::WinStreak(), c.streakAfter);
    EXPECT_EQ(Progress(), c.progress);
    RunFrames(2);
    EXPECT_EQ(Character(), c.streakAfter < 2 ? "drelwyn_sad" : "drelwyn_idle");
  }

  // A value of another type is ignored.
  TearDown();
  SetUp();
  ParamMapPtr wrong = MakeParams();
  wrong->Add(_GameConstants::PARAMS_KEY_WIN_STREAK, std::string("0"));
  // Three starts without a parameter would cost the streak, as one start does in the table.
  // Keeping the 2 shows that a given key, even with an unusable value, also sets that rule aside.
  _ApplicationModel::SetStartTimesThisLevel(3);
  OpenUnlocked(2, wrong);
  EXPECT_EQ(_ApplicationModel::WinStreak(), 2);
}

// Checks both sides of the meter's unlock. The win-streak guide is not marked as seen here, so the
// first show at index 21 sets the streak to 1 and opens the guide mask.
TEST_F(WinStreakMeterTest, LockedBeforeIndex21AndTheGuideStartsAtOneThere) {
  GuideSeen();
  Open(17);
  EXPECT_TRUE(meter->isLocked);
  EXPECT_EQ(meter->currLayout(), meter->lockLayout.Get());
  // As with the boosters, the text shows the index plus one: index 21 is lv.22.
  EXPECT_EQ(meter->hintTex.Get()->text(), "Unlock at lv.22");
  close->Press();
  RunSeconds(0.5);

  Open(21);
  EXPECT_FALSE(meter->isLocked);
  EXPECT_EQ(meter->currLayout(), meter->unlockLayout.Get());
  EXPECT_EQ(_ApplicationModel::WinStreak(), 1);
  EXPECT_EQ(Progress(), "drelwynG_1");  // at once, no transition
  EXPECT_EQ(SoundCount("win streak 1"), 0);
  EXPECT_TRUE(Showing("win streak guide mask"));
}

} // namespace
} // namespace Test_Version::testing
