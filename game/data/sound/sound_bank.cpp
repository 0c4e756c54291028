/*
 * Hands the audio manager its special groups; a row added to kSoundFiles is picked up here without
 * further code.
 */
#include "game/data/sound/sound_bank.hpp"

#include "engine/audio/audio.hpp"

namespace Test_Version {

void DefineSoundGroups() {
  engine::Audio::DefineGroup(_MusicConstants::SOUND_EFFECT_BAT_FLY, {}, true);
  engine::Audio::DefineGroup(_MusicConstants::SOUND_EFFECT_COPTER_FLY, {}, true);
  for (const SoundFile& entry : kSoundFiles) engine::Audio::DefineGroup(entry.sound, {entry.file});
}

} // namespace Test_Version
