#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio.hpp"
#include "engine/raster/sound_mixer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/sdl/sdl_audio_backend.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/sound_bank.hpp"
#include "tests/support/engine_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::SdlAudioBackend;
using engine::SoundClip;
using Test_Version::_MusicConstants;

const fs::path kAssets = BUBBLE_SOURCE_ASSETS;
const fs::path kSoundDir = kAssets / "Sounds";

enum class Kind { OneShot, Loop };

struct NamedSound {
  std::string name;
  Kind kind;
};

// Every name a sound player plays, from both generations' tables and the playlists; a loop is
// one the game plays until it stops it.
const std::vector<NamedSound>& GameSounds() {
  using C = _MusicConstants;
  static const std::vector<NamedSound> sounds = [] {
    std::vector<NamedSound> out;
    for (const char* name : {
             C::SOUND_EFFECT_BUBBLE_POP, C::SOUND_EFFECT_POP_APPEAR, C::SOUND_EFFECT_CLICK_BTN,
             C::SOUND_EFFECT_ICE_BREAK, C::SOUND_EFFECT_SPECIAL_CLICKED, C::SOUND_EFFECT_SELECT_PREP_PROP,
             C::SOUND_EFFECT_COINS_APPEAR, C::SOUND_EFFECT_COINS_COLLECT, C::SOUND_EFFECT_BUBBLE_HIT_WALL,
             C::SOUND_EFFECT_SHOT_BUBBLE, C::SOUND_EFFECT_SWAP_BUBBLE, C::SOUND_EFFECT_ERASE_COLOR,
             C::SOUND_EFFECT_BUBBLE_DROP, C::SOUND_EFFECT_ERASE_STONE, C::SOUND_EFFECT_ERASE_BOMB,
             C::SOUND_EFFECT_ERASE_VINE, C::SOUND_EFFECT_ERASE_ECLIPISE, C::SOUND_EFFECT_RELEASE_PIXIE,
             C::SOUND_EFFECT_ERASE_PIXIE, C::SOUND_EFFECT_ROW_CLEAR_01, C::SOUND_EFFECT_ROW_CLEAR_02,
             C::SOUND_EFFECT_ERASE_THUNDER, C::SOUND_EFFECT_ERASE_COPTER, C::SOUND_EFFECT_ERASE_MISSILE,
             C::SOUND_EFFECT_ERASE_COBWEB, C::SOUND_EFFECT_ERASE_PUMPKIN, C::SOUND_EFFECT_COLORATION_VFX,
             C::SOUND_EFFECT_ERASE_HIVE, C::SOUND_EFFECT_GOLEM_SWITCH, C::SOUND_EFFECT_ERASE_ARROW,
             C::SOUND_EFFECT_USE_THROUGH_PROP, C::SOUND_EFFECT_USR_ROW_CLEAR_PROP, C::SOUND_EFFECT_BANNER_ENTER,
             C::SOUND_EFFECT_BANNER_EXIT, C::SOUND_EFFECT_UNLOCK_CHAPTER, C::SOUND_EFFECT_LEVEL_DONE,
             C::SOUND_EFFECT_WIN_STREAK_1, C::SOUND_EFFECT_WIN_STREAK_2, C::SOUND_EFFECT_WIN_STREAK_3,
             C::SOUND_EFFECT_RESCUE_BIRD, C::SOUND_EFFECT_SETTLE_BIRD, C::SOUND_EFFECT_BEE_ATTACK,
             C::SOUND_EFFECT_HANABI, C::SOUND_EFFECT_USE_PREP_PROP, C::SOUND_EFFECT_PREP_PROP_SETTLE,
             C::SOUND_EFFECT_PROP_ROCKET, C::SOUND_EFFECT_PROP_BANG, C::SOUND_EFFECT_PROP_RAINBOW,
             C::SOUND_EFFECT_FALL_DOWN, C::SOUND_EFFECT_DRAGON_SCREAM, C::SOUND_EFFECT_CHARGE_FULL,
             C::SOUND_EFFECT_CHARGE_EXPLODE, C::SOUND_EFFECT_BOUNS_STEP, C::SOUND_EFFECT_DRAGON_BEFORE_MOVE,
             C::SOUND_EFFECT_DRAGON_BEFORE_SCREAM, C::SOUND_EFFECT_LUCKY_CHANCE_APPEAR, C::SOUND_EFFECT_BOSS_APPEAR,
             C::SOUND_EFFECT_BOSS_ATTACK, C::SOUND_EFFECT_BOSS_HURT}) {
      out.push_back({name, Kind::OneShot});
    }
    for (const char* name : {C::SOUND_EFFECT_BAT_FLY, C::SOUND_EFFECT_COPTER_FLY, C::MUSIC_BACKGROUND,
                             C::MUSIC_BATTLE_BOSS}) {
      out.push_back({name, Kind::Loop});
    }
    // The first generation's player names its sounds itself; all but its click are shared.
    for (const char* name : {"ui_click", "coin_appear", "coin_collect", "sfx_ball_bounce_wall", "GamePlayShoot",
                             "GamePlaySwich", "ElementBubble", "ElementBombBreak", "ElementBreak", "FireflyRelease",
                             "clearbubble", "sfx_lightning", "GamePlayItemRocket", "out_of_moves_enter",
                             "out_of_moves_exit", "lock_unlocked", "dragon_fly", "fireworks", "booster_appear",
                             "fall_down", "ChakraCharged", "ChakraExplode"}) {
      const bool known = std::any_of(out.begin(), out.end(), [&](const NamedSound& s) { return s.name == name; });
      if (!known) out.push_back({name, Kind::OneShot});
    }
    return out;
  }();
  return sounds;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::set<std::string> WavNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

// The set is made by the generator only: a fresh run writes the committed bytes, file for file.
TEST(SoundSetFiles, GeneratorReproducesTheCommittedFiles) {
  // Per process, so two build folders can run the check at once.
  const fs::path out = fs::temp_directory_path() / ("sound_set_test_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string command = std::string("\"") + SOUND_GEN_PATH + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  ASSERT_EQ(WavNames(out), WavNames(kSoundDir)) << "assets/Sounds holds other files than the generator writes";
  std::uintmax_t total = 0;
  for (const std::string& name : WavNames(out)) {
    const std::string fresh = ReadFile(out / name);
    // Compared as a whole, not printed: a difference is a file to regenerate, not bytes to read.
    EXPECT_TRUE(fresh == ReadFile(kSoundDir / name)) << name << " differs from a fresh run: regenerate";
    total += fresh.size();
  }
  // Committed with the game, so they are kept short.
  EXPECT_LT(total, 3'000'000u);
  fs::remove_all(out);
}

class SoundSet : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetBaseDirectory(kAssets);
    Test_Version::DefineSoundGroups();
  }

  // The file a name plays, as the audio manager picks it from the game's groups (a playlist is
  // no group and answers its own name).
  static std::string FileOf(const std::string& name) { return engine::Audio::PlaySound(name).variationName; }

  // The clip the window's audio backend would play for a name: the same path, the same decoder.
  static std::optional<SoundClip> Decode(const std::string& name, std::string& error) {
    const std::string path = SdlAudioBackend::SoundPath(FileOf(name));
    const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(path);
    if (!bytes) {
      error = "no file " + path;
      return std::nullopt;
    }
    return SdlAudioBackend::DecodeWav(*bytes, error);
  }
};

TEST_F(SoundSet, EveryNameTheGamePlaysHasAFileThatDecodesToASound) {
  std::set<std::string> expectedFiles;
  for (const NamedSound& sound : GameSounds()) {
    expectedFiles.insert(FileOf(sound.name) + ".wav");
    std::string error;
    const std::optional<SoundClip> clip = Decode(sound.name, error);
    ASSERT_TRUE(clip.has_value()) << '"' << sound.name << "\": " << error;
    // At least 20 ms of stereo frames.
    EXPECT_GE(clip->size(), static_cast<std::size_t>(SdlAudioBackend::kRate / 50 * 2)) << sound.name;
  }
  // A file no table names is a sound the game can never play (a renamed name left behind).
  EXPECT_EQ(WavNames(kSoundDir), expectedFiles);
}

// One channel of a decoded clip at a frame, wrapping around its end as a loop plays it.
float At(const SoundClip& clip, std::size_t channel, std::ptrdiff_t frame) {
  const auto frames = static_cast<std::ptrdiff_t>(clip.size() / 2);
  const std::ptrdiff_t wrapped = ((frame % frames) + frames) % frames;
  return clip[static_cast<std::size_t>(wrapped) * 2 + channel];
}

// How sharp the clip is at a frame: the jump from the frame before, and the change of slope.
struct Sharpness {
  float step = 0.0f;
  float bend = 0.0f;
};

Sharpness SharpnessAt(const SoundClip& clip, std::size_t channel, std::ptrdiff_t frame) {
  const float before = At(clip, channel, frame - 1);
  const float here = At(clip, channel, frame);
  const float after = At(clip, channel, frame + 1);
  return {std::fabs(here - before), std::fabs(after - 2.0f * here + before)};
}

// What the player hears: at the game's doubled effect volume nothing clips on its own, nothing is
// too faint to hear, a one-shot starts and ends at silence, and a loop runs on from its end into
// its start no more sharply than it moves within 10 ms either side of the join.
TEST_F(SoundSet, LevelsLeaveHeadroomAndEdgesDoNotClick) {
  constexpr std::ptrdiff_t kAround = SdlAudioBackend::kRate / 100;
  for (const NamedSound& sound : GameSounds()) {
    std::string error;
    const std::optional<SoundClip> decoded = Decode(sound.name, error);
    ASSERT_TRUE(decoded.has_value()) << sound.name << ": " << error;
    const SoundClip& clip = *decoded;
    const auto frames = static_cast<std::ptrdiff_t>(clip.size() / 2);
    ASSERT_GE(frames, 4 * kAround) << sound.name;
    float peak = 0.0f;
    for (float sample : clip) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(2.0f * peak, 0.9f) << sound.name << " clips at twice its volume";
    EXPECT_GE(peak, 0.05f) << sound.name << " is too faint";
    for (std::size_t channel = 0; channel < 2; ++channel) {
      if (sound.kind == Kind::OneShot) {
        EXPECT_LT(std::fabs(At(clip, channel, 0)), 0.01f) << sound.name << " starts with a click";
        EXPECT_LT(std::fabs(At(clip, channel, frames - 1)), 0.01f) << sound.name << " ends with a click";
        continue;
      }
      // The join is between the last frame (-1) and the first (0).
      Sharpness join;
      Sharpness around;
      for (std::ptrdiff_t frame = -kAround; frame <= kAround; ++frame) {
        const Sharpness here = SharpnessAt(clip, channel, frame);
        Sharpness& into = frame == -1 || frame == 0 ? join : around;
        into.step = std::max(into.step, here.step);
        into.bend = std::max(into.bend, here.bend);
      }
      EXPECT_LE(join.step, around.step) << sound.name << " jumps where it loops";
      EXPECT_LE(join.bend, around.bend) << sound.name << " kinks where it loops";
    }
  }
}

} // namespace
