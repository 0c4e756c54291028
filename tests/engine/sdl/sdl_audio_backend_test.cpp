#include "engine/sdl/sdl_audio_backend.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_path.hpp"

namespace engine::testing {
namespace {

// 16-bit mono at the device rate, every sample the same value.
std::vector<std::uint8_t> Wav(std::int16_t value, std::uint32_t frames) {
  std::vector<std::uint8_t> out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Byte by byte: a four-byte insert trips a false overflow warning in GCC 12.
  auto text = [&out](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
  };
  const std::uint32_t dataBytes = frames * 2;
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(SdlAudioBackend::kRate);
  u32(SdlAudioBackend::kRate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(value));
  return out;
}

// SDL's dummy audio driver and a temporary assets folder with sounds in it.
class SdlAudioBackendTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    root_ = TestTempPath("sdl_audio_");
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Sounds");
    Resources::SetBaseDirectory(root_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    std::filesystem::remove_all(root_);
  }
  void WriteSound(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(root_ / "Sounds" / (name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Installs a paused backend, so only Render takes samples from it.
  SdlAudioBackend* Install() {
    auto backend = SdlAudioBackend::TryCreate(false);
    SdlAudioBackend* raw = backend.get();
    Audio::SetBackend(std::move(backend));
    return raw;
  }
  static std::vector<float> Render(SdlAudioBackend& backend, std::size_t frames) {
    std::vector<float> out(frames * 2);
    backend.Render(out);
    return out;
  }

  std::filesystem::path root_;
};

TEST_F(SdlAudioBackendTest, AGeneratedWavPlaysThroughTheFacadeAtItsVolume) {
  WriteSound("pop", Wav(16384, 100));
  SdlAudioBackend* backend = Install();
  ASSERT_NE(backend, nullptr);

  Audio::PlaySound("pop", 0.5f);
  const std::vector<float> out = Render(*backend, 150);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 120], 0.0f);
  EXPECT_EQ(backend->voiceCount(), 0u);
}

TEST_F(SdlAudioBackendTest, LoopingVoicesAndThePlaylistFollowTheFacade) {
  WriteSound("bat fly loop", Wav(8192, 10));
  WriteSound("background music", Wav(16384, 10));
  SdlAudioBackend* backend = Install();
  ASSERT_NE(backend, nullptr);
  Audio::DefineGroup("bat fly", {"bat fly loop"}, true);

  Audio::PlaySound("bat fly");
  Audio::StartPlaylist("background music");
  Audio::SetPlaylistVolume(0.5f);
  std::vector<float> out = Render(*backend, 25);
  EXPECT_FLOAT_EQ(out[2 * 24], 0.5f);  // 0.25 of the loop, past its end, + 0.25 of the playlist

  Audio::StopSound("bat fly");
  Audio::StopPlaylist();
  out = Render(*backend, 5);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

// A sound the game asks for without a file is a hole in the sound set: it plays nothing and
// says so once, naming the file, however often it is asked for.
TEST_F(SdlAudioBackendTest, NoFileOrABadFileIsSilenceAndWarnsOnceANameWithItsPath) {
  WriteSound("broken", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
  SdlAudioBackend* backend = Install();
  ASSERT_NE(backend, nullptr);
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  for (int i = 0; i < 3; ++i) {
    Audio::PlaySound("never shipped");
    Audio::PlaySound("broken");
  }
  Audio::StartPlaylist("no music");
  EXPECT_EQ(backend->voiceCount(), 0u);
  EXPECT_FLOAT_EQ(Render(*backend, 4)[0], 0.0f);
  EXPECT_EQ(capture.Count(Log::Level::Error), 0);
  EXPECT_EQ(capture.Count(Log::Level::Warning), 3);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "cannot read the sound Sounds/broken.wav"), 1);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "no sound file Sounds/never shipped.wav"), 1);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "no sound file Sounds/no music.wav"), 1);
}

} // namespace
} // namespace engine::testing
