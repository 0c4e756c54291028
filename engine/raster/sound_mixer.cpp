/*
 * Adds the playing sounds up into one stereo buffer. Play and SetPlaylist store a clip with a
 * fractional position, and each Mix call moves it on through MixVoice, so a sound resumes where
 * the last buffer ended. Voices that report their end are removed; the playlist is kept apart and
 * does not count towards kMaxVoices.
 */
#include "engine/raster/sound_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void SoundMixer::Play(int id, std::shared_ptr<const SoundClip> clip, float volume, float pitch, bool loops) {
  // MixVoice needs at least one whole frame and a position that moves forward; the negated test
  // also turns away a NaN pitch.
  if (clip == nullptr || clip->size() < 2 || !(pitch > 0.0f)) return;
  if (voices_.size() >= kMaxVoices) {
    // New voices go to the back, so the first one-shot found is the oldest.
    auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loops; });
    if (oneShot == voices_.end()) return;
    voices_.erase(oneShot);
  }
  voices_.push_back(Voice{id, std::move(clip), 0.0, volume, pitch, loops});
}

void SoundMixer::Stop(int id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SoundMixer::StopAll() { voices_.clear(); }

void SoundMixer::SetPlaylist(std::shared_ptr<const SoundClip> clip) {
  playlist_ = Voice{};
  if (clip == nullptr || clip->size() < 2) return;
  playlist_.clip = std::move(clip);
  playlist_.loops = true;
}

void SoundMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  std::erase_if(voices_, [out](Voice& v) { return !MixVoice(v, v.volume, out); });
  if (playlist_.clip != nullptr) MixVoice(playlist_, playlistVolume_, out);
  // Clamped after the whole sum, so voices can still cancel out: 0.8 + 0.7 - 0.6 stays 0.9.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

bool SoundMixer::MixVoice(Voice& voice, float volume, std::span<float> out) {
  const SoundClip& samples = *voice.clip;
  const std::size_t frames = samples.size() / 2;
  const double length = static_cast<double>(frames);
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    if (voice.position >= length) {
      if (!voice.loops) return false;
      // Keeps the fraction, so the loop has no jump: 100.5 in 100 frames goes on at 0.5.
      voice.position = std::fmod(voice.position, length);
    }
    const auto first = static_cast<std::size_t>(voice.position);
    std::size_t second = first + 1;
    // The frame after the last is the first again for a loop, silence for a one-shot.
    const bool pastEnd = second >= frames;
    if (pastEnd) second = 0;
    // Position 3.25 mixes three quarters of frame 3 with one quarter of frame 4.
    const auto t = static_cast<float>(voice.position - static_cast<double>(first));
    for (std::size_t channel = 0; channel < 2; ++channel) {
      const float a = samples[first * 2 + channel];
      const float b = pastEnd && !voice.loops ? 0.0f : samples[second * 2 + channel];
      out[i + channel] += (a + (b - a) * t) * volume;
    }
    voice.position += voice.pitch;
  }
  return voice.loops || voice.position < length;
}

} // namespace engine
