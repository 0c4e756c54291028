#pragma once

#include <string>
#include <string_view>

#include "game/data/constants/music_constants.hpp"

namespace Test_Version {

// Which file a sound plays. A sound plays "Sounds/<its name>.wav" unless it is listed here,
// where its group plays a file named for what it is.
struct SoundFile {
  const char* sound;
  const char* file;
};
inline constexpr SoundFile kSoundFiles[] = {
    {_MusicConstants::SOUND_EFFECT_SPECIAL_CLICKED, "popup_button_click"},
};

// The file name, without folder or extension, that a sound or playlist plays.
inline std::string SoundFileName(std::string_view sound) {
  for (const SoundFile& entry : kSoundFiles) {
    if (sound == entry.sound) return entry.file;
  }
  return std::string(sound);
}

// Gives the audio manager the game's groups: the two flights loop until stopped, and the
// sounds listed above play their own file.
void DefineSoundGroups();

} // namespace Test_Version
