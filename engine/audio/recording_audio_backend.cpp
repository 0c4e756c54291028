/*
 * Formats backend calls as text and appends them to one shared list, so the list order is the call
 * order.
 */
#include "engine/audio/recording_audio_backend.hpp"

#include <sstream>

namespace engine {

void RecordingAudioBackend::Play(const SoundVoice& voice) {
  std::ostringstream line;
  line << "play " << voice.group << " v=" << voice.volume << " p=" << voice.pitch;
  // An undefined group plays under its own name, so it adds nothing here: "play click v=1 p=1".
  if (voice.variation != voice.group) line << " variation=" << voice.variation;
  if (voice.loops) line << " loop";
  if (voice.owner != 0) line << " owner=" << voice.owner;
  calls_.push_back(line.str());
}

void RecordingAudioBackend::Stop(const SoundVoice& voice) {
  std::ostringstream line;
  // Unlike in Play, both fields are written even when they say little: a voice without an owner
  // ends in "owner=0".
  line << "stop " << voice.group << " variation=" << voice.variation << " owner=" << voice.owner;
  calls_.push_back(line.str());
}

void RecordingAudioBackend::StartPlaylist(const std::string& name) { calls_.push_back("playlist start " + name); }

void RecordingAudioBackend::StopPlaylist() { calls_.push_back("playlist stop"); }

void RecordingAudioBackend::BeginPlaylistFade(float targetVolume, float seconds) {
  std::ostringstream line;
  line << "playlist fade " << targetVolume << ' ' << seconds << 's';
  calls_.push_back(line.str());
}

} // namespace engine
