#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/raster/sound_mixer.hpp"

namespace engine {

// Sound through one SDL audio device, mixed in software. A voice plays
// "Sounds/<variation>.wav" (else "Sounds/<group>.wav") and a playlist "Sounds/<name>.wav",
// looped, both found through Resources. A name with no file, or with a file that is not a
// readable wav, is silence, never an error: one warning line names the file, and the name stays
// silent from then on.
class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // The resource path a sound or playlist name is read from.
  static std::string SoundPath(const std::string& name);
  // Wav bytes converted to the mixer's format, the way a played sound is; needs no audio
  // device. nullopt, with SDL's reason in error, when the bytes are not a readable wav.
  static std::optional<SoundClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);

  // nullptr when no audio device opens. startDevice false leaves the device paused, so only
  // Render produces samples (tests read the mix that way).
  static std::unique_ptr<SdlAudioBackend> TryCreate(bool startDevice = true);
  // Opens the device and hands it to the audio manager; false, keeping the recorder (a silent
  // game), when no device opens.
  static bool Install();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Play(const SoundVoice& voice) override;
  void Stop(const SoundVoice& voice) override;
  void StartPlaylist(const std::string& name) override;
  void StopPlaylist() override;
  void BeginPlaylistFade(float targetVolume, float seconds) override;
  void SetPlaylistVolume(float volume) override;

  // Mixes the next frames (out holds frames x 2 floats) as the device would.
  void Render(std::span<float> out);
  std::size_t voiceCount();

 private:
  SdlAudioBackend() = default;
  static void Callback(void* self, unsigned char* stream, int length);
  // The decoded clip of a name, looked up once; nullptr for none.
  std::shared_ptr<const SoundClip> Clip(const std::string& name);

  unsigned int device_ = 0;
  bool subsystem_ = false;
  SoundMixer mixer_;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
};

} // namespace engine
