#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace Test_Version {

// The second generation's sound player: the model's sound and music settings in front of the
// audio manager, looping effects remembered per owner object, and playlist changes with fades.
// Main thread only.
class _MusicManager final {
 public:
  // The looping variation the audio manager plays for one owner.
  struct LoopVariation {
    std::string soundName;
    std::string variationName;
  };

  _MusicManager() = delete;

  // Plays the group once at twice volum, when the name is not empty and sound is on.
  static void PlaySoundEffectByName(const std::string& soundName, float volum = 1.0f, float pitch = 1.0f);
  // As PlaySoundEffectByName, owned by invokeGo; a looping variation is remembered for it.
  static void PlayLoopingSoundEffect(const std::string& soundName, const engine::GameObject* invokeGo,
                                     float volum = 1.0f, float pitch = 1.0f);
  // Stops the owner's remembered loop when it has this name, whatever the sound setting.
  // volum and pitch are not used.
  static void StopLoopingSoundEffect(const std::string& soundName, const engine::GameObject* invokeGo,
                                     float volum = 1.0f, float pitch = 1.0f);
  // Switches the playlist when music is on: the same one playing changes nothing; another
  // one fades out over 0.5 s and the new one starts 0.5 s later, fading in to volum.
  static void PlayMusicByPlaylist(const std::string& musicName, float volum);
  // Never gated by the music setting; also cancels a switch still waiting to start.
  static void StopPlaylist(bool isFade, float fadeTime);

  // Points the framework's interface sound hook at PlaySoundEffectByName (volume 1, pitch 1).
  static void InstallUISound();

  // Owner instance id -> its remembered loop.
  static const std::map<std::int64_t, LoopVariation>& loopAudioVarInfo();
};

} // namespace Test_Version
