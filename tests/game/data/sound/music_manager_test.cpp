/*
 * Checks what _MusicManager asks of engine::Audio for one-shot effects, loops tied to an owner,
 * and playlists. A test calls the manager and then reads either the call strings kept by the audio
 * recorder or the audio state itself. The sound and music switches in _ApplicationModel hold back
 * new starts, but stops still go through. Playlist changes take time, so those tests step frames
 * with RunSeconds and look shortly before and after the half-second mark.
 */
#include "game/data/sound/music_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "framework/ui/ui_sound.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MusicManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The last argument marks the group as looping, which is what makes the manager remember it.
    // With a single variation, the name it remembers is predictable.
    engine::Audio::DefineGroup(_MusicConstants::SOUND_EFFECT_BAT_FLY, {"bat fly loop"}, true);
    engine::Audio::DefineGroup(_MusicConstants::SOUND_EFFECT_COPTER_FLY, {"propeller loop"}, true);
  }
  static const std::vector<std::string>& Calls() { return engine::Audio::recorder().calls(); }
  static void ClearCalls() { engine::Audio::recorder().Clear(); }
};

TEST_F(MusicManagerTest, EffectsPlayAtTwiceTheVolumeOnlyWithSoundOnAndAName) {
  struct Case {
    bool soundOn;
    std::string name;
    float volum;
    std::vector<std::string> calls;
  };
  // The volume is doubled on its way to the audio layer: 0.6 is recorded as v=1.2. An empty name
  // or sound switched off records no call.
  const std::vector<Case> cases{
      {true, "click_btn", 1.0f, {"play click_btn v=2 p=1"}},
      {true, "prop lighting bomb", 0.6f, {"play prop lighting bomb v=1.2 p=1"}},
      {true, "", 1.0f, {}},
      {false, "click_btn", 1.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.soundOn ? " on" : " off"));
    // The recorder keeps adding to one list, so it is emptied to let each case compare its own
    // calls.
    ClearCalls();
    _ApplicationModel::SetSoundTrigger(c.soundOn);
    _MusicManager::PlaySoundEffectByName(c.name, c.volum, 1.0f);
    EXPECT_EQ(Calls(), c.calls);
  }
}

TEST_F(MusicManagerTest, TheUiHookPlaysThroughTheSoundSettingOnceInstalled) {
  _ApplicationModel::SetSoundTrigger(true);
  UISound::Play("pop_appear");
  EXPECT_THAT(Calls(), IsEmpty());

  _MusicManager::InstallUISound();
  UISound::Play("pop_appear");
  _ApplicationModel::SetSoundTrigger(false);
  UISound::Play("pop_appear");
  // Of three plays one is recorded: the first came before the hook was installed and the last
  // after sound was switched off. The hook therefore reads the setting when it plays, not when it
  // is installed.
  EXPECT_THAT(Calls(), ElementsAre("play pop_appear v=2 p=1"));
}

TEST_F(MusicManagerTest, LoopsAreRememberedPerOwnerAndStopOnlyByTheirOwnName) {
  _ApplicationModel::SetSoundTrigger(true);
  engine::GameObject* bat = engine::GameObject::Create("bat");
  engine::GameObject* copter = engine::GameObject::Create("copter");
  _MusicManager::PlayLoopingSoundEffect("bat fly", bat);
  _MusicManager::PlayLoopingSoundEffect("propeller fly", copter);
  // A one-shot group is not remembered.
  _MusicManager::PlayLoopingSoundEffect("click_btn", engine::GameObject::Create("button"));
  ASSERT_EQ(_MusicManager::loopAudioVarInfo().size(), 2u);
  // Entries are keyed by the owner's instance ID and keep the variation chosen at the start, which
  // the later stop call names.
  EXPECT_EQ(_MusicManager::loopAudioVarInfo().at(bat->GetInstanceID()).variationName, "bat fly loop");

  // Another owner's name stops nothing and keeps the entry.
  _MusicManager::StopLoopingSoundEffect("bat fly", copter);
  EXPECT_TRUE(engine::Audio::IsPlaying("propeller fly", copter));
  EXPECT_EQ(_MusicManager::loopAudioVarInfo().count(copter->GetInstanceID()), 1u);

  // Sound switched off after the start: starts nothing new, still stops the old loop.
  _ApplicationModel::SetSoundTrigger(false);
  _MusicManager::PlayLoopingSoundEffect("bat fly", copter);
  EXPECT_FALSE(engine::Audio::IsPlaying("bat fly", copter));
  _MusicManager::StopLoopingSoundEffect("bat fly", bat);
  EXPECT_FALSE(engine::Audio::IsPlaying("bat fly", bat));
  EXPECT_EQ(_MusicManager::loopAudioVarInfo().count(bat->GetInstanceID()), 0u);
  // The stop carries the remembered variation and the owner, so it is aimed at this owner's loop
  // rather than the whole group.
  EXPECT_EQ(Calls().back(), "stop bat fly variation=bat fly loop owner=" + std::to_string(bat->GetInstanceID()));
}

TEST_F(MusicManagerTest, ASecondLoopForOneOwnerEndsTheFirstInsteadOfLosingIt) {
  _ApplicationModel::SetSoundTrigger(true);
  engine::GameObject* bubble = engine::GameObject::Create("bubble");
  _MusicManager::PlayLoopingSoundEffect("bat fly", bubble);
  _MusicManager::PlayLoopingSoundEffect("propeller fly", bubble);
  // There is one entry per owner, so the second start overwrites the first name. If the first loop
  // were not stopped at that moment, no later call could find it by name.
  EXPECT_FALSE(engine::Audio::IsPlaying("bat fly", bubble));
  EXPECT_EQ(_MusicManager::loopAudioVarInfo().at(bubble->GetInstanceID()).soundName, "propeller fly");
  _MusicManager::StopLoopingSoundEffect("propeller fly", bubble);
  EXPECT_FALSE(engine::Audio::IsPlaying("propeller fly", bubble));
}

class PlaylistTest : public MusicManagerTest {
 protected:
  void SetUp() override {
    MusicManagerTest::SetUp();
    // The manager starts no playlist while music is off, so the tests below begin with it on.
    _ApplicationModel::SetMusicTrigger(true);
  }
};

TEST_F(PlaylistTest, MusicOffStartsNothingButStopStillStops) {
  _ApplicationModel::SetMusicTrigger(false);
  _MusicManager::PlayMusicByPlaylist("background music", 0.75f);
  EXPECT_FALSE(engine::Audio::PlaylistIsPlaying());

  // Started directly on the audio layer, because the manager would refuse with music off and there
  // would be nothing to stop.
  engine::Audio::StartPlaylist("background music");
  // With false the stop is immediate and the 0.5 second fade length plays no part.
  _MusicManager::StopPlaylist(false, 0.5f);
  EXPECT_FALSE(engine::Audio::PlaylistIsPlaying());

  engine::Audio::StartPlaylist("background music");
  _MusicManager::StopPlaylist(true, 0.5f);
  // With true the playlist fades for 0.5 seconds, so it still plays at 0.4 and has ended at 0.6.
  RunSeconds(0.4);
  EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(engine::Audio::PlaylistIsPlaying());
}

TEST_F(PlaylistTest, StartsFadingInAndTheSamePlaylistChangesNothing) {
  // Starting from silence shows that the 0.75 reached later comes from the manager's fade.
  engine::Audio::SetPlaylistVolume(0.0f);
  _MusicManager::PlayMusicByPlaylist("background music", 0.75f);
  EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(engine::Audio::PlaylistVolume(), 0.75f);

  ClearCalls();
  // The different volume is ignored too: asking for the playlist that is already playing records
  // no call, even 0.6 seconds later.
  _MusicManager::PlayMusicByPlaylist("background music", 1.0f);
  RunSeconds(0.6);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(PlaylistTest, AnotherPlaylistFadesOutThenStartsHalfASecondLater) {
  _MusicManager::PlayMusicByPlaylist("background music", 0.75f);
  RunSeconds(1.0);
  _MusicManager::PlayMusicByPlaylist("battle boss", 1.0f);
  // At 0.4 seconds the old playlist is still the current one, only quieter; at 0.6 the new one has
  // replaced it, and by 1.2 it has reached full volume.
  RunSeconds(0.4);
  EXPECT_EQ(engine::Audio::PlaylistName(), "background music");
  EXPECT_LT(engine::Audio::PlaylistVolume(), 0.75f);
  RunSeconds(0.2);
  EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
  EXPECT_EQ(engine::Audio::PlaylistName(), "battle boss");
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(engine::Audio::PlaylistVolume(), 1.0f);
  EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
}

TEST_F(PlaylistTest, AStopDuringASwitchCancelsTheWaitingStart) {
  _MusicManager::PlayMusicByPlaylist("background music", 0.75f);
  RunSeconds(1.0);
  _MusicManager::PlayMusicByPlaylist("battle boss", 1.0f);
  RunSeconds(0.2);
  // The stop comes 0.2 seconds into the switch, while the new playlist still waits to start. If
  // that start were not dropped, "battle boss" would begin about 0.3 seconds later, well inside
  // the second that follows.
  _MusicManager::StopPlaylist(false, 0.0f);
  RunSeconds(1.0);
  EXPECT_FALSE(engine::Audio::PlaylistIsPlaying());
}

TEST_F(PlaylistTest, AskedBackWhileFadingOutItKeepsPlaying) {
  _MusicManager::PlayMusicByPlaylist("background music", 0.75f);
  RunSeconds(1.0);
  _MusicManager::StopPlaylist(true, 0.5f);
  RunSeconds(0.2);
  // About 0.3 seconds of the fade remain here. Treating this as a request for the playlist already
  // playing would let the fade run out and end the music, so the pending stop has to be cancelled
  // and the volume brought back.
  _MusicManager::PlayMusicByPlaylist("background music", 0.75f);
  RunSeconds(1.0);
  EXPECT_TRUE(engine::Audio::PlaylistIsPlaying());
  EXPECT_FLOAT_EQ(engine::Audio::PlaylistVolume(), 0.75f);
}

} // namespace
} // namespace Test_Version
