#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One sound the facade asked a backend to play.
struct SoundVoice {
  int id = 0;  // unique for the run; Stop names the same voice
  std::string group;
  std::string variation;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loops = false;
  std::int64_t owner = 0;  // the owner's instance id, 0 for none
};

// What makes (or records) sound. The facade decides what plays; a backend only renders it.
// Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void Play(const SoundVoice& voice) = 0;
  // Only looping voices are ever stopped; one-shots end by themselves.
  virtual void Stop(const SoundVoice& voice) = 0;

  virtual void StartPlaylist(const std::string& name) = 0;
  virtual void StopPlaylist() = 0;
  // A fade begins; the facade then sets the volume once per frame until it ends.
  virtual void BeginPlaylistFade(float targetVolume, float seconds) = 0;
  virtual void SetPlaylistVolume(float volume) = 0;
};

} // namespace engine
