/*
 * Keeps the process's sound and playlist state and passes playback on to an audio backend, or to
 * the built-in recorder when none is installed. PlaySound picks a variation and remembers looping
 * voices, which is how StopSound and IsPlaying find them later. The playlist has one volume and at
 * most one fade, which moves only when Tick is called, once per frame.
 */
#include "engine/audio/audio.hpp"

#include <cstdint>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// next is the index of the variation to play next. DefineGroup never stores an empty list, which
// PlaySound relies on for its index and its modulo.
struct Group {
  std::vector<std::string> variations;
  bool loops = false;
  std::size_t next = 0;
};

struct Fade {
  bool running = false;
  float from = 1.0f;
  float to = 1.0f;
  double seconds = 0.0;
  double elapsed = 0.0;
  std::int64_t startFrame = -1;  // the frame it began in does not advance it
  std::function<void()> onComplete;
};

struct AudioState {
  std::map<std::string, Group, std::less<>> groups;
  std::vector<SoundVoice> loopingVoices;
  int lastVoiceId = 0;
  bool playlistPlaying = false;
  std::string playlistName;
  float playlistVolume = 1.0f;
  std::deque<SoundRequest> recentSounds;
  Fade fade;
  RecordingAudioBackend recorder;
  std::unique_ptr<AudioBackend> installed;
};

struct AudioTag {};

AudioState& State() { return ProcessStatic<AudioTag, AudioState>(); }

// The reference holds only until SetBackend or Reset replaces the installed backend.
AudioBackend& CurrentBackend() {
  AudioState& s = State();
  return s.installed ? *s.installed : s.recorder;
}

// Maps a component to its game object's id, so a loop started by one component can be stopped by
// another on the same object. No owner gives 0.
std::int64_t OwnerId(const Object* owner) {
  if (owner == nullptr) return 0;
  if (const auto* component = dynamic_cast<const Component*>(owner)) {
    if (component->gameObject() != nullptr) return component->gameObject()->GetInstanceID();
  }
  return owner->GetInstanceID();
}

void ApplyVolume(float volume) {
  State().playlistVolume = volume;
  CurrentBackend().SetPlaylistVolume(volume);
}

} // namespace

void Audio::DefineGroup(std::string name, std::vector<std::string> variations, bool loops) {
  if (variations.empty()) variations.push_back(name);
  // Defining a name again replaces the group and starts its rotation over; voices already looping
  // are left alone.
  State().groups[std::move(name)] = Group{std::move(variations), loops, 0};
}

// Variations take turns: a group of a and b plays a, b, a. An undefined group is still played,
// without looping, with its own name as the variation.
SoundResult Audio::PlaySound(const std::string& group, float volume, float pitch, const Object* owner) {
  AudioState& s = State();
  s.recentSounds.push_back({group, volume, pitch});
  if (s.recentSounds.size() > kRecentSoundCapacity) s.recentSounds.pop_front();
  SoundVoice voice;
  voice.id = ++s.lastVoiceId;
  voice.group = group;
  voice.volume = volume;
  voice.pitch = pitch;
  voice.owner = OwnerId(owner);
  if (auto it = s.groups.find(group); it != s.groups.end()) {
    Group& g = it->second;
    voice.variation = g.variations[g.next];
    g.next = (g.next + 1) % g.variations.size();
    voice.loops = g.loops;
  } else {
    voice.variation = group;
  }
  // One-shot voices are not kept, so StopSound and IsPlaying see loops only.
  if (voice.loops) s.loopingVoices.push_back(voice);
  CurrentBackend().Play(voice);
  return {true, voice.variation};
}

void Audio::StopSound(const std::string& group, const Object* owner) {
  AudioState& s = State();
  const std::int64_t id = OwnerId(owner);
  std::vector<SoundVoice> stopping;
  std::erase_if(s.loopingVoices, [&](const SoundVoice& v) {
    if (v.group != group || v.owner != id) return false;
    stopping.push_back(v);
    return true;
  });
  for (const SoundVoice& v : stopping) CurrentBackend().Stop(v);
}

bool Audio::IsPlaying(const std::string& group, const Object* owner) {
  const std::int64_t id = OwnerId(owner);
  for (const SoundVoice& v : State().loopingVoices) {
    if (v.group == group && v.owner == id) return true;
  }
  return false;
}

void Audio::StopAllSounds() {
  std::vector<SoundVoice> stopping = std::move(State().loopingVoices);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  State().loopingVoices.clear();
  for (const SoundVoice& v : stopping) CurrentBackend().Stop(v);
}

const std::deque<SoundRequest>& Audio::RecentSounds() { return State().recentSounds; }

bool Audio::PlaylistIsPlaying() { return State().playlistPlaying; }

const std::string& Audio::PlaylistName() { return State().playlistName; }

void Audio::StartPlaylist(std::string name) {
  AudioState& s = State();
  s.playlistPlaying = true;
  s.playlistName = std::move(name);
  CurrentBackend().StartPlaylist(s.playlistName);
}

void Audio::StopPlaylist() {
  AudioState& s = State();
  // Drops a running fade even when no playlist is playing; its completion is not called and the
  // volume stays where it had got to.
  s.fade = Fade{};
  if (!s.playlistPlaying) return;
  s.playlistPlaying = false;
  CurrentBackend().StopPlaylist();
}

void Audio::FadePlaylistToVolume(float volume, float seconds, std::function<void()> onComplete) {
  AudioState& s = State();
  CurrentBackend().BeginPlaylistFade(volume, seconds);
  // Written as a negation so that NaN also counts as no duration. The completion then runs inside
  // this call, and what it throws reaches the caller, unlike in Tick.
  if (!(seconds > 0.0f)) {
    s.fade = Fade{};
    ApplyVolume(volume);
    if (onComplete) onComplete();
    return;
  }
  Fade fade;
  fade.running = true;
  // Starts from the volume reached so far, so replacing a running fade makes no jump. The
  // completion of the replaced fade is never called.
  fade.from = s.playlistVolume;
  fade.to = volume;
  fade.seconds = seconds;
  fade.startFrame = Time::inFrame() ? Time::frameCount() : -1;
  fade.onComplete = std::move(onComplete);
  s.fade = std::move(fade);
}

float Audio::PlaylistVolume() { return State().playlistVolume; }

void Audio::SetPlaylistVolume(float volume) {
  State().fade = Fade{};
  ApplyVolume(volume);
}

void Audio::Tick() {
  AudioState& s = State();
  Fade& fade = s.fade;
  if (!fade.running || fade.startFrame == Time::frameCount()) return;
  fade.elapsed += Time::deltaTime();
  // A hair of slack: sixty float steps of 1/60 may fall short of 1 by rounding.
  if (fade.elapsed + 1e-6 < fade.seconds) {
    // Half a second into a two-second fade from 1 to 0 this gives 1 + (0 - 1) * 0.25 = 0.75.
    ApplyVolume(fade.from + (fade.to - fade.from) * static_cast<float>(fade.elapsed / fade.seconds));
    return;
  }
  std::function<void()> onComplete = std::move(fade.onComplete);
  const float target = fade.to;
  fade = Fade{};  // cleared first: the completion may start the next fade
  ApplyVolume(target);
  if (!onComplete) return;
  try {
    onComplete();
  } catch (const std::exception& e) {
    Log::Error(std::string("playlist fade completion failed: ") + e.what());
  } catch (...) {
    Log::Error("playlist fade completion failed: unknown exception");
  }
}

// Null brings the recorder back. A new backend is not told of loops or a playlist already running.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) { State().installed = std::move(backend); }

AudioBackend& Audio::backend() { return CurrentBackend(); }

RecordingAudioBackend& Audio::recorder() { return State().recorder; }

// Forgets groups, voices and the fade without sending any stop calls, and removes the installed
// backend too.
void Audio::Reset() { State() = AudioState{}; }

} // namespace engine
