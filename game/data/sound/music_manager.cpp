/*
 * Plays sound effects, loops tied to an owner and one playlist through engine::Audio. The sound
 * and music settings are checked when something starts, while the stop methods ignore them. Loops
 * are remembered per owner so that a later stop can find them. Changing the playlist takes time:
 * the old one fades out while a delayed call waits to start the new one, and playlistRequest tells
 * that call whether it is still wanted.
 */
#include "game/data/sound/music_manager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/ui/ui_sound.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

constexpr float kSwitchSeconds = 0.5f;

struct MusicState {
  std::map<std::int64_t, _MusicManager::LoopVariation> loops;
  // Bumped by every stop: a delayed playlist start scheduled before it no longer runs.
  std::uint64_t playlistRequest = 0;
  // A faded stop is under way: the playlist still plays until its fade ends.
  bool stopping = false;
};

struct MusicTag {};

MusicState& State() { return engine::ProcessStatic<MusicTag, MusicState>(); }

// Loops started without an owner share key 0, so a second one ends the first.
std::int64_t OwnerKey(const engine::GameObject* owner) { return owner == nullptr ? 0 : owner->GetInstanceID(); }

void StartPlaylistFadingIn(const std::string& musicName, float volum) {
  State().stopping = false;
  engine::Audio::StartPlaylist(musicName);
  engine::Audio::FadePlaylistToVolume(volum, kSwitchSeconds);
}

} // namespace

void _MusicManager::PlaySoundEffectByName(const std::string& soundName, float volum, float pitch) {
  if (soundName.empty() || !_ApplicationModel::SoundTrigger()) return;
  engine::Audio::PlaySound(soundName, 2.0f * volum, pitch);
}

void _MusicManager::PlayLoopingSoundEffect(const std::string& soundName, const engine::GameObject* invokeGo,
                                           float volum, float pitch) {
  if (soundName.empty() || !_ApplicationModel::SoundTrigger()) return;
  MusicState& state = State();
  const std::int64_t key = OwnerKey(invokeGo);
  // One entry per owner: a loop replaced without a stop would play on with nothing left to
  // stop it, so the remembered one ends first.
  if (auto it = state.loops.find(key); it != state.loops.end()) {
    engine::Audio::StopSound(it->second.soundName, invokeGo);
    state.loops.erase(it);
  }
  const engine::SoundResult result = engine::Audio::PlaySound(soundName, 2.0f * volum, pitch, invokeGo);
  // Remembered only when the engine both accepted the sound and reports it playing for this owner;
  // otherwise a later stop finds no entry and does nothing.
  if (result.played && engine::Audio::IsPlaying(soundName, invokeGo)) {
    state.loops[key] = LoopVariation{soundName, result.variationName};
  }
}

void _MusicManager::StopLoopingSoundEffect(const std::string& soundName, const engine::GameObject* invokeGo,
                                           float /*volum*/, float /*pitch*/) {
  if (soundName.empty()) return;
  MusicState& state = State();
  auto it = state.loops.find(OwnerKey(invokeGo));
  // A stop naming a sound other than the remembered one is ignored, so a late stop for a replaced
  // loop cannot end its successor.
  if (it == state.loops.end() || it->second.soundName != soundName) return;
  engine::Audio::StopSound(soundName, invokeGo);
  state.loops.erase(it);
}

void _MusicManager::PlayMusicByPlaylist(const std::string& musicName, float volum) {
  if (musicName.empty() || !_ApplicationModel::MusicTrigger()) return;
  if (!engine::Audio::PlaylistIsPlaying()) {
    // Cancels a switch still waiting out its delay, which would otherwise start its own playlist
    // over this one.
    ++State().playlistRequest;
    StartPlaylistFadingIn(musicName, volum);
    return;
  }
  if (engine::Audio::PlaylistName() == musicName) {
    // Asked back while fading out: keep it and fade in again instead of letting it stop.
    if (State().stopping) {
      // Drops the pending start of the other playlist. When A is asked back during a switch from A
      // to B, the delayed start of B finds a newer number and returns.
      ++State().playlistRequest;
      State().stopping = false;
      engine::Audio::FadePlaylistToVolume(volum, kSwitchSeconds);
    }
    return;
  }
  StopPlaylist(true, kSwitchSeconds);
  // Must be read after StopPlaylist, which bumps the counter. If it goes from 4 to 5 there, 5 is
  // captured, and a further change makes it 6, so this start gives up. Captured before the stop,
  // it would never match and the new music would not start.
  const std::uint64_t request = State().playlistRequest;
  DelayToInvoke::DelayToInvokeBySecond(
      [musicName, volum, request] {
        if (State().playlistRequest != request) return;
        StartPlaylistFadingIn(musicName, volum);
      },
      kSwitchSeconds);
}

void _MusicManager::StopPlaylist(bool isFade, float fadeTime) {
  MusicState& state = State();
  ++state.playlistRequest;
  if (!isFade) {
    state.stopping = false;
    engine::Audio::StopPlaylist();
    return;
  }
  // True only if there is something to fade; PlayMusicByPlaylist uses it to tell a playlist that
  // is on its way out from one playing normally.
  state.stopping = engine::Audio::PlaylistIsPlaying();
  engine::Audio::FadePlaylistToVolume(0.0f, fadeTime, [] {
    State().stopping = false;
    engine::Audio::StopPlaylist();
  });
}

void _MusicManager::InstallUISound() {
  // Each UI sound passes the sound setting check at the moment it plays, so a changed setting
  // needs no new install. Its volume of 1.0 reaches the engine as 2.0.
  UISound::SetPlayer([](const std::string& soundName) { PlaySoundEffectByName(soundName, 1.0f, 1.0f); });
}

const std::map<std::int64_t, _MusicManager::LoopVariation>& _MusicManager::loopAudioVarInfo() {
  return State().loops;
}

} // namespace Test_Version
