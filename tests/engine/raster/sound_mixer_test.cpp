/*
 * Checks the mixer's output sample by sample against short clips whose values are easy to add up
 * by hand. Frames builds an interleaved stereo clip, and Left asks for a number of frames and
 * keeps one channel. Mixing moves the voices and the playlist forward, so each call to Left
 * carries on where the last one stopped.
 */
#include "engine/raster/sound_mixer.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A clip of stereo frames with the same value on both channels.
std::shared_ptr<const SoundClip> Frames(const std::vector<float>& values) {
  auto clip = std::make_shared<SoundClip>();
  for (float v : values) {
    clip->push_back(v);
    clip->push_back(v);
  }
  return clip;
}

// The left channel of the next frames.
std::vector<float> Left(SoundMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.Mix(out);
  std::vector<float> left;
  for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  return left;
}

TEST(SoundMixerTest, VoicesMixByVolumePitchAndLoopAndTheSumIsClamped) {
  struct Case {
    const char* name;
    float volume;
    float pitch;
    bool loops;
    std::vector<float> left;
  };
  // Pitch is the step through the clip per output frame. At 0.5 the positions 0, 0.5, 1 give 0.1,
  // 0.15, 0.2, and position 3.5 gives 0.2, halfway from the last 0.4 to silence.
  const std::vector<Case> cases{
      {"one-shot ends in silence", 1.0f, 1.0f, false, {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}},
      {"half volume", 0.5f, 1.0f, false, {0.05f, 0.1f, 0.15f, 0.2f, 0.0f, 0.0f}},
      {"double pitch skips frames", 1.0f, 2.0f, false, {0.1f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f}},
      {"half pitch interpolates", 1.0f, 0.5f, false, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0.0f}},
      {"a loop wraps", 1.0f, 1.0f, true, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundMixer mixer;
    mixer.Play(1, Frames({0.1f, 0.2f, 0.3f, 0.4f}), c.volume, c.pitch, c.loops);
    const std::vector<float> left = Left(mixer, c.left.size());
    for (std::size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], c.left[i], 1e-6f) << i;
    // A finished one-shot has left the mixer by now, while a looping voice is still counted.
    EXPECT_EQ(mixer.voiceCount(), c.loops ? 1u : 0u);
  }

  SoundMixer loud;
  loud.Play(1, Frames({0.8f}), 1.0f, 1.0f, true);
  loud.Play(2, Frames({0.8f}), 1.0f, 1.0f, true);
  // 0.8 + 0.8 is 1.6, held at 1.
  EXPECT_FLOAT_EQ(Left(loud, 1)[0], 1.0f);
  loud.Stop(2);
  EXPECT_FLOAT_EQ(Left(loud, 1)[0], 0.8f);
}

TEST(SoundMixerTest, PlaylistLoopsAtThePlaylistVolumeUntilCleared) {
  SoundMixer mixer;
  mixer.SetPlaylist(Frames({0.2f, 0.4f}));
  mixer.SetPlaylistVolume(0.5f);
  const std::vector<float> left = Left(mixer, 3);
  EXPECT_NEAR(left[0], 0.1f, 1e-6f);
  EXPECT_NEAR(left[1], 0.2f, 1e-6f);
  EXPECT_NEAR(left[2], 0.1f, 1e-6f);
  mixer.SetPlaylist(nullptr);
  EXPECT_FLOAT_EQ(Left(mixer, 1)[0], 0.0f);
}

} // namespace
} // namespace engine
