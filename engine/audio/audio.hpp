#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/recording_audio_backend.hpp"

namespace engine {

class Object;

// What PlaySound answers.
struct SoundResult {
  bool played = false;
  std::string variationName;
};

// One PlaySound request as it reached the facade, kept for state dumps.
struct SoundRequest {
  std::string name;
  float volume = 1.0f;
  float pitch = 1.0f;
};

// Named sound groups and the one playlist player. The facade keeps the rules (variations,
// looping voices by owner, the playlist and its fades); the backend only makes sound. Without
// an installed backend the built-in recorder gets every call. Main thread only.
class Audio final {
 public:
  Audio() = delete;

  // A group's variations are played in turn. A looping group's voices play until stopped.
  static void DefineGroup(std::string name, std::vector<std::string> variations, bool loops = false);
  // Plays the group once (or starts a looping voice). A group never defined still plays, as a
  // one-shot whose variation is the group's name, so the game runs without a sound bank.
  // The owner is the object a looping voice belongs to: a component stands for its game
  // object, so either one stops it.
  static SoundResult PlaySound(const std::string& group, float volume = 1.0f, float pitch = 1.0f,
                               const Object* owner = nullptr);
  // Stops the group's looping voices started by this owner (nullptr: those started without one).
  static void StopSound(const std::string& group, const Object* owner = nullptr);
  // Whether a looping voice of the group started by this owner is still playing.
  static bool IsPlaying(const std::string& group, const Object* owner = nullptr);
  static void StopAllSounds();

  // The last kRecentSoundCapacity PlaySound requests, oldest first; reading changes nothing.
  static constexpr std::size_t kRecentSoundCapacity = 50;
  static const std::deque<SoundRequest>& RecentSounds();

  static bool PlaylistIsPlaying();
  // The last playlist started ("" before any).
  static const std::string& PlaylistName();
  static void StartPlaylist(std::string name);
  // Also ends a running fade, without its completion.
  static void StopPlaylist();
  // Moves the playlist volume linearly to the target over scaled game time, from the frame
  // after the call; the completion runs once, when the target is reached (at once for a fade
  // of no length). A new fade replaces a running one, whose completion then never runs.
  static void FadePlaylistToVolume(float volume, float seconds, std::function<void()> onComplete = nullptr);
  static float PlaylistVolume();
  // Sets the volume at once, ending a running fade without its completion.
  static void SetPlaylistVolume(float volume);

  // nullptr: back to the built-in recorder.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  // The built-in headless backend (what it heard while it was the one in use).
  static RecordingAudioBackend& recorder();

  // Advances a running fade; the frame loop calls it once per frame.
  static void Tick();
  // Back to no groups, no voices, no playlist, volume 1, the built-in recorder emptied.
  static void Reset();
};

} // namespace engine
