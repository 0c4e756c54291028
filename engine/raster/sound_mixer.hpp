#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Decoded sound: interleaved stereo float samples at the mixer's rate.
using SoundClip = std::vector<float>;

// Mixes voices and the playlist into interleaved stereo floats, all in software: each voice at
// its volume, its pitch applied by resampling (linear between frames), looping voices wrapped
// until stopped, the playlist looped at the playlist volume; the sum clamped to [-1, 1].
// Not thread-safe by itself: the audio backend locks around every call.
class SoundMixer final {
 public:
  static constexpr std::size_t kMaxVoices = 64;

  // A full mixer drops its oldest one-shot (or, with none, refuses the new voice).
  void Play(int id, std::shared_ptr<const SoundClip> clip, float volume, float pitch, bool loops);
  void Stop(int id);
  void StopAll();
  // nullptr: no playlist.
  void SetPlaylist(std::shared_ptr<const SoundClip> clip);
  void SetPlaylistVolume(float volume) { playlistVolume_ = volume; }

  // Overwrites out (frames x 2 floats) with the next frames and advances every voice.
  void Mix(std::span<float> out);

  std::size_t voiceCount() const { return voices_.size(); }
  bool hasPlaylist() const { return playlist_.clip != nullptr; }

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const SoundClip> clip;
    double position = 0.0;  // in frames
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loops = false;
  };
  // Adds the voice's next frames into out; false once a one-shot has run out.
  static bool MixVoice(Voice& voice, float volume, std::span<float> out);

  std::vector<Voice> voices_;
  Voice playlist_;
  float playlistVolume_ = 1.0f;
};

} // namespace engine
