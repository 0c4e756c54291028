#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// The headless backend: silent, it writes each call as one line, in order, for tests and the
// script dump. Volume steps of a fade are kept as the current volume, not as lines.
//   play <group> v=<volume> p=<pitch> [variation=<name>] [loop] [owner=<id>]
//   stop <group> variation=<name> owner=<id>
//   playlist start <name> | playlist stop | playlist fade <volume> <seconds>s
class RecordingAudioBackend final : public AudioBackend {
 public:
  void Play(const SoundVoice& voice) override;
  void Stop(const SoundVoice& voice) override;
  void StartPlaylist(const std::string& name) override;
  void StopPlaylist() override;
  void BeginPlaylistFade(float targetVolume, float seconds) override;
  void SetPlaylistVolume(float volume) override { playlistVolume_ = volume; }

  const std::vector<std::string>& calls() const { return calls_; }
  float playlistVolume() const { return playlistVolume_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
  float playlistVolume_ = 1.0f;
};

} // namespace engine
