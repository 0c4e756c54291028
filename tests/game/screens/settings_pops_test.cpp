// Pause, quit and settings over a level in play: the settings and what they switch, the pause
// and its way back, and the road out of the level with and without a win streak.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/url.hpp"
#include "engine/services/url_launcher.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/settings/game_pause_pop.hpp"
#include "game/screens/settings/game_quit_pop.hpp"
#include "game/screens/settings/home_setting_pop.hpp"
#include "game/screens/settings/setting_pop_base.hpp"
#include "game/screens/settings/stop_win_streak_pop.hpp"
#include "tests/game/screens/screens_scene.hpp"
#include "tests/support/analytics_param.hpp"

namespace Test_Version::testing {
namespace {

// Names of the popup objects; opening a popup, Showing and the cache comparisons use them, so
// AddPopups has to build the objects under the same names.
constexpr const char* kPause = "game pause pop";
constexpr const char* kHome = "home setting pop";
constexpr const char* kQuit = "game quit pop";
constexpr const char* kStreak = "stop win streak pop";

using engine::testing::Param;

// Puts the four popups of the way out of a level into the base scene, with analytics, lives and a
// recording URL launcher. Pause leads to quit, and quit leads to the streak warning when there is
// a streak to lose. The tests check the model, the popup cache, the current window and the
// recorded sounds and events after each step.
class SettingsPopsTest : public ScreensSceneTest {
 protected:
  void SetUp() override {
    ScreensSceneTest::SetUp();
    engine::Analytics::SetReady();
    engine::GameObject::Create("statistics")->AddComponent<StatisticsController>();
    lives = engine::GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
    auto launcher = std::make_unique<engine::RecordingUrlLauncher>();
    // The pointer is taken before ownership moves to Url, since the unique_ptr is empty
    // afterwards. It may be used only as long as this launcher stays installed.
    urls = launcher.get();
    engine::Url::SetLauncher(std::move(launcher));
    RunFrames(1);
  }

  // The base SetUp calls this while the scene is being built. The pause and home popups share the
  // settings part, which Settings fills in for both; the rest belongs to one popup each.
  void AddPopups(engine::Transform* parent) override {
    engine::Transform* panel = PopPanel(kPause, parent);
    pause = panel->parent()->gameObject()->AddComponent<_GamePausePop>();
    Settings(pause, panel);
    pause->quitBtn = MakeButton("quit button", panel);
    pause->retryBtn = MakeButton("retry button", panel);

    panel = PopPanel(kHome, parent);
    home = panel->parent()->gameObject()->AddComponent<_HomeSettingPop>();
    Settings(home, panel);
    home->contactBtn = MakeButton("contact button", panel);
    home->versionTex = engine::GameObject::CreateUI("version", panel)->AddComponent<engine::Text>();
    // The popup puts "version " in front of this, and the first test expects "version 1.2.3".
    home->appVersion = "1.2.3";

    panel = PopPanel(kQuit, parent);
    quit = panel->parent()->gameObject()->AddComponent<_GameQuitPop>();
    quit->closeBtn = MakeButton("close button", panel);
    quit->quitBtn = MakeButton("quit button", panel);
    // Two separate objects, so the test can ask which heart is active and whether the other one is
    // off.
    quit->heartBreak = engine::GameObject::CreateUI("heart break", panel);
    quit->heartMobius = engine::GameObject::CreateUI("heart mobius", panel);

    panel = PopPanel(kStreak, parent);
    streak = panel->parent()->gameObject()->AddComponent<_StopWinStreakPop>();
    streak->closeBtn = MakeButton("close button", panel);
    streak->quitBtn = MakeButton("quit button", panel);
  }

  static engine::Transform* PopPanel(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    object->AddComponent<engine::CanvasGroup>();
    return engine::GameObject::CreateUI("panel", object->transform())->transform();
  }
  static engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Button>();
  }
  // Fills the part common to both settings popups: a close button, three toggles with an icon
  // child each, and the sprite names for on and off.
  static void Settings(_SettingPopBase* pop, engine::Transform* panel) {
    pop->closeBtn = MakeButton("close button", panel);
    const char* names[] = {"music", "sound", "vibration"};
    // Addresses of the popup's own members, so that the loop can assign each button through the
    // array.
    engine::Ref<engine::Button>* buttons[] = {&pop->musicBtn, &pop->soundBtn, &pop->vibrationBtn};
    // One index ties a name, a button and its two sprites together: 0 is music, 1 sound, 2
    // vibration. Changing the order in one list alone would put the wrong icon on a button.
    for (int i = 0; i < 3; ++i) {
      engine::Button* button = MakeButton(std::string(names[i]) + " button", panel);
      engine::GameObject::CreateUI("icon", button->transform())->AddComponent<engine::Image>();
      *buttons[i] = button;
      pop->onStates.push_back(std::string(names[i]) + " on");
      pop->offStates.push_back(std::string(names[i]) + " off");
    }
  }

  // A level of the fixture in play: the banner's Play runs the start chain to Playing.
  void PlayLevel() {
    OpenLevel();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(0.5);
    ASSERT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  }

  void PressPause() {
    // The popup opens only if the level is in play, so the state has to be Playing before this is
    // called.
    window->gamePauseBtn->Press();
    RunSeconds(0.5);
  }

  // A running total of click sounds. Tests take it before an action and compare afterwards, since
  // earlier presses count as well.
  static int Clicks() {
    int n = 0;
    for (const engine::SoundRequest& s : engine::Audio::RecentSounds()) n += s.name == "click_btn" ? 1 : 0;
    return n;
  }

  // Collects the events sent when a level ends. Its size shows whether a level was ended once,
  // twice or not at all.
  static std::vector<const engine::JsonLinesAnalytics::Event*> Finishes() {
    std::vector<const engine::JsonLinesAnalytics::Event*> out;
    for (const auto& e : engine::Analytics::desktop().events()) {
      if (e.name == "game_finish") out.push_back(&e);
    }
    return out;
  }

  // A quit ends here: home, no level, the streak lost, no popup left.
  void ExpectQuitHome() const {
    // The window is checked along with the state, because a level could end and still leave the
    // player on the game window.
    EXPECT_EQ(CurrentWindow(), "main window");
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
    EXPECT_EQ(_ApplicationModel::WinStreak(), 0);
    EXPECT_EQ(popups->CurrShowCount(), 0);
    EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  }

  std::string CurrentWindow() const {
    UIWindowBase* current = nullptr;
    return windows->TryGetCurrent(current) ? current->name() : "<none>";
  }

  std::string Icon(_SettingPopBase* pop, int type) const {
    engine::Image* icon = pop->TriggerIcon(type);
    return icon != nullptr ? icon->sprite() : "<none>";
  }

  _GamePausePop* pause = nullptr;
  _HomeSettingPop* home = nullptr;
  _GameQuitPop* quit = nullptr;
  _StopWinStreakPop* streak = nullptr;
  _LifeTimerManager* lives = nullptr;
  engine::RecordingUrlLauncher* urls = nullptr;
};

// The saved values are set before the popup opens, because the icons are expected to show them as
// soon as it is up. Music starts off and the others on, so an icon that ignores its setting would
// be noticed.
TEST_F(SettingsPopsTest, IconsShowTheSavedSettingsAndEachButtonTogglesItsOwn) {
  _ApplicationModel::SetMusicTrigger(false);
  _ApplicationModel::SetSoundTrigger(true);
  _ApplicationModel::SetVibrationTrigger(true);
  PopupExtensions::ShowPopWithCache(popups, kHome);
  RunSeconds(0.5);
  EXPECT_EQ(Icon(home, _SettingPopBase::music), "music off");
  EXPECT_EQ(Icon(home, _SettingPopBase::sound), "sound on");
  EXPECT_EQ(Icon(home, _SettingPopBase::vibration), "vibration on");
  EXPECT_EQ(home->versionTex->text(), "version 1.2.3");

  // Toggles are not once per show: a player flips them back and forth.
  for (bool on : {false, true, false}) {
    // Vibration starts on, so three presses give off, on, off. The model, the haptics switch and
    // the icon must agree after every press.
    ASSERT_TRUE(home->vibrationBtn->Press());
    EXPECT_EQ(_ApplicationModel::VibrationTrigger(), on);
    EXPECT_EQ(engine::Haptics::enabled(), on);
    EXPECT_EQ(Icon(home, _SettingPopBase::vibration), on ? "vibration on" : "vibration off");
  }
  // Only the pulse of turning it on was felt.
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), 1);
  // The other two settings keep their starting values after three presses on vibration.
  EXPECT_EQ(_ApplicationModel::MusicTrigger(), false);
  EXPECT_EQ(_ApplicationModel::SoundTrigger(), true);
}

// Fixes the order within a press: the setting changes first and the click is asked for afterwards.
// With the opposite order, switching sound off would still click and switching it on would be
// silent.
TEST_F(SettingsPopsTest, SoundOffPlaysNoClickAndSoundOnPlaysOne) {
  _ApplicationModel::SetSoundTrigger(true);
  PopupExtensions::ShowPopWithCache(popups, kHome);
  RunSeconds(0.5);
  const int before = Clicks();
  ASSERT_TRUE(home->soundBtn->Press());
  EXPECT_FALSE(_ApplicationModel::SoundTrigger());
  EXPECT_EQ(Clicks(), before);
  EXPECT_EQ(Icon(home, _SettingPopBase::sound), "sound off");
  ASSERT_TRUE(home->soundBtn->Press());
  EXPECT_TRUE(_ApplicationModel::SoundTrigger());
  EXPECT_EQ(Clicks(), before + 1);
}

// The playlist and its volume follow the game mode: "battle boss" at full volume for a boss,
// "background music" at 0.75 for a classic level. Switching music back on has to restore the one
// that fits the mode.
TEST_F(SettingsPopsTest, MusicOffAndOnInABossLevelRestartsTheBossPlaylist) {
  struct Case {
    GameMode mode;
    const char* playlist;
    float volume;
  };
  for (Case c : {Case{GameMode::Boss, "battle boss", 1.0f}, Case{GameMode::Classic, "background music", 0.75f}}) {
    SCOPED_TRACE(c.playlist);
    _ApplicationModel::SetCurrGameMode(c.mode);
    _ApplicationModel::SetMusicTrigger(true);
    // Silence first, so the music heard next was started by the popup. Without this, the second
    // round could find the boss playlist of the first still playing.
    engine::Audio::StopPlaylist();
    PopupExtensions::ShowPopWithCache(popups, kPause);
    RunSeconds(1.5);
    // Showing the popup starts the mode's music where none played.
    EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
    EXPECT_EQ(engine::Audio::PlaylistName(), c.playlist);

    ASSERT_TRUE(pause->musicBtn->Press());
    // These waits give the music time to stop or start before it is checked.
    RunSeconds(1.0);
    EXPECT_FALSE(engine::Audio::PlaylistIsPlaying());
    EXPECT_EQ(Icon(pause, _SettingPopBase::music), "music off");
    ASSERT_TRUE(pause->musicBtn->Press());
    RunSeconds(1.5);
    EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
    EXPECT_EQ(engine::Audio::PlaylistName(), c.playlist);
    EXPECT_FLOAT_EQ(engine::Audio::PlaylistVolume(), c.volume);
    EXPECT_EQ(Icon(pause, _SettingPopBase::music), "music on");
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
  }
}

// Covers one show in which several buttons are pressed, then a second show that must react again.
TEST_F(SettingsPopsTest, PausePausesTheLevelAndCloseTwiceResumesItOnce) {
  PlayLevel();
  PressPause();
  EXPECT_TRUE(Showing(kPause));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Pause);
  // Retry is not offered here, though the popup has a button for it.
  EXPECT_FALSE(pause->retryBtn->gameObject()->activeSelf());

  const int before = Clicks();
  ASSERT_TRUE(pause->closeBtn->Press());
  // The same show: neither Close nor Quit acts again.
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  // The first close had resumed the level and the state was put back to Pause by hand. If this
  // press acted as well, the state would turn to Playing and be caught below.
  pause->closeBtn->Press();
  pause->quitBtn->Press();
  // One click for three presses: a press that is ignored makes no sound either.
  EXPECT_EQ(Clicks(), before + 1);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Pause);
  RunSeconds(0.5);
  EXPECT_FALSE(Showing(kPause));
  EXPECT_FALSE(Showing(kQuit));
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());

  // A later show takes its presses again.
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  PressPause();
  ASSERT_TRUE(pause->closeBtn->Press());
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

// The button must leave everything as it was: no popup, no change of state, no cache entry and no
// sound. Otherwise it could pause a level that is still starting or has already ended.
TEST_F(SettingsPopsTest, PauseButtonDoesNothingUnlessTheLevelIsInPlay) {
  // During the start chain: the banner is up and the state is not Playing yet.
  OpenLevel();
  ASSERT_TRUE(Showing("game target pop"));
  // Read rather than written out, as the test only needs a state other than Playing that stays the
  // same.
  const GameState chainState = _ApplicationModel::CurrGameState();
  ASSERT_NE(chainState, GameState::Playing);
  const int before = Clicks();
  window->gamePauseBtn->Press();
  RunSeconds(0.5);
  EXPECT_FALSE(Showing(kPause));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), chainState);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{});
  EXPECT_EQ(Clicks(), before);

  // A failed level with its offer cached: the offer stays, the state stays Fail.
  ASSERT_TRUE(banner->playBtn->Press());
  RunSeconds(0.5);
  for (GameState state : {GameState::Fail, GameState::Success, GameState::Pause}) {
    _ApplicationModel::SetCurrGameState(state);
    // The streak warning takes the part of whatever popup is already waiting; the point is that it
    // stays on screen and remains the only cached name.
    PopupExtensions::ShowPopWithCache(popups, kStreak);
    RunSeconds(0.5);
    window->gamePauseBtn->Press();
    RunSeconds(0.5);
    EXPECT_FALSE(Showing(kPause));
    EXPECT_TRUE(Showing(kStreak));
    EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kStreak});
    EXPECT_EQ(_ApplicationModel::CurrGameState(), state);
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
  }
}

// The streak is unlocked but stands at 0, so it is the lack of a streak, not the level number,
// that lets quit go through without a question.
TEST_F(SettingsPopsTest, QuitWithoutAStreakEndsTheLevelAtOnceAndGoesHome) {
  _ApplicationModel::SetLevelID(25);  // the win streak is unlocked from level index 21
  ASSERT_TRUE(_ApplicationModel::IsUnlockWinStreak());
  _ApplicationModel::SetWinStreak(0);
  PlayLevel();
  PressPause();
  ASSERT_TRUE(pause->quitBtn->Press());
  RunSeconds(0.5);
  EXPECT_TRUE(Showing(kQuit));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Pause);
  // The quit popup has taken the place of the pause popup in the cache, while the level itself
  // stays paused.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{kQuit});

  ASSERT_TRUE(quit->quitBtn->Press());
  // A second quit could end the level twice and a close could resume it; one finish event and the
  // Null state rule out both.
  quit->quitBtn->Press();
  quit->closeBtn->Press();
  RunSeconds(1.0);
  ExpectQuitHome();
  const auto finishes = Finishes();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Param(*finishes[0], "result"), "fail");
  EXPECT_EQ(Param(*finishes[0], "reason"), "quit");
}

// Goes through the same level twice: first turning back at the streak warning, then going through
// with the quit.
TEST_F(SettingsPopsTest, QuitWithAStreakAsksFirst) {
  // Set before PlayLevel, so the level that opens is one where the streak is unlocked.
  _ApplicationModel::SetLevelID(25);
  ASSERT_TRUE(_ApplicationModel::IsUnlockWinStreak());

  // Close: back to the level, the streak kept.
  _ApplicationModel::SetWinStreak(3);
  PlayLevel();
  PressPause();
  ASSERT_TRUE(pause->quitBtn->Press());
  RunSeconds(0.5);
  ASSERT_TRUE(quit->quitBtn->Press());
  RunSeconds(0.5);
  EXPECT_TRUE(Showing(kStreak));
  EXPECT_FALSE(Showing(kQuit));
  // The quit popup is hidden but still cached under the warning. Closing the warning therefore has
  // to clear both, or quit would come back over the level.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), (std::vector<std::string>{kQuit, kStreak}));
  ASSERT_TRUE(streak->closeBtn->Press());
  streak->quitBtn->Press();
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_EQ(_ApplicationModel::WinStreak(), 3);
  EXPECT_EQ(CurrentWindow(), "game window");
  EXPECT_EQ(popups->CurrShowCount(), 0);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  // No finish so far, which is why the single one found at the end must come from the second way
  // through.
  EXPECT_TRUE(Finishes().empty());

  // Quit: home, the streak lost.
  PressPause();
  ASSERT_TRUE(pause->quitBtn->Press());
  RunSeconds(0.5);
  ASSERT_TRUE(quit->quitBtn->Press());
  RunSeconds(0.5);
  ASSERT_TRUE(streak->quitBtn->Press());
  // Too late to matter: if this close acted, the level would be resumed instead of ended.
  streak->closeBtn->Press();
  RunSeconds(1.0);
  ExpectQuitHome();
  const auto finishes = Finishes();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Param(*finishes[0], "reason"), "quit");
}

// Closing the quit popup leads straight back into play. The pause popup it came from does not
// return, and the quit press that follows is ignored.
TEST_F(SettingsPopsTest, QuitCloseGoesBackToTheLevelWithoutThePause) {
  PlayLevel();
  PressPause();
  ASSERT_TRUE(pause->quitBtn->Press());
  RunSeconds(0.5);
  ASSERT_TRUE(quit->closeBtn->Press());
  quit->quitBtn->Press();
  RunSeconds(0.5);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_EQ(popups->CurrShowCount(), 0);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  EXPECT_EQ(CurrentWindow(), "game window");
}

// The breaking heart goes with limited lives and the mobius heart with unlimited ones. The third
// round repeats the first, so going back from unlimited lives is tested as well as going into
// them.
TEST_F(SettingsPopsTest, TheQuitPopShowsOneHeartNeverBoth) {
  struct Case {
    bool unlimited;
    bool breaking;
    bool mobius;
  };
  for (Case c : {Case{false, true, false}, Case{true, false, true}, Case{false, true, false}}) {
    SCOPED_TRACE(c.unlimited);
    if (c.unlimited) {
      // Starts a period of unlimited lives for the middle round. In the last round, setting the
      // life count ends it, and the ASSERT below makes sure of that before the hearts are judged.
      lives->AppendInfinityTime(600);
    } else if (lives->IsInfinityTime()) {
      lives->SetCachedLifeCnt(5);
    }
    ASSERT_EQ(lives->IsInfinityTime(), c.unlimited);
    PopupExtensions::ShowPopWithCache(popups, kQuit);
    RunSeconds(0.5);
    EXPECT_EQ(quit->heartBreak->activeSelf(), c.breaking);
    EXPECT_EQ(quit->heartMobius->activeSelf(), c.mobius);
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
    // Both hearts are off once the popup is gone, so the next show starts with neither left over
    // from this one.
    EXPECT_FALSE(quit->heartBreak->activeSelf());
    EXPECT_FALSE(quit->heartMobius->activeSelf());
  }
}

// Contact opens one mail per show, and using it does not block the close button, which has to work
// afterwards.
TEST_F(SettingsPopsTest, HomeContactOpensOneMailAShowAndCloseClosesEverything) {
  PopupExtensions::ShowPopWithCache(popups, kHome);
  RunSeconds(0.5);
  ASSERT_TRUE(home->contactBtn->Press());
  home->contactBtn->Press();
  ASSERT_EQ(urls->launches().size(), 1u);
  // Only the last argument of the recorded launch is searched for the mail scheme; the address
  // itself is not checked.
  EXPECT_NE(urls->launches()[0].back().find("mailto:"), std::string::npos);
  ASSERT_TRUE(home->closeBtn->Press());
  home->closeBtn->Press();
  RunSeconds(0.5);
  EXPECT_EQ(popups->CurrShowCount(), 0);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  // There is no level behind this popup, so closing it must not set the state to Playing as
  // closing the pause popup does.
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);

  PopupExtensions::ShowPopWithCache(popups, kHome);
  RunSeconds(0.5);
  ASSERT_TRUE(home->contactBtn->Press());
  // Two launches in total, one for each show: the new show has made the contact button work again.
  EXPECT_EQ(urls->launches().size(), 2u);
}

} // namespace
} // namespace Test_Version::testing
