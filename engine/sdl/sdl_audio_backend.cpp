/*
 * Loads named sounds as stereo float clips, keeps them by name and mixes them in mixer_, which
 * SDL's audio thread drains through Callback. Calls from the game first find or decode the clip,
 * then take the device lock just for the mixer change, so a slow file read never stalls the sound.
 * Callback takes no lock because SDL already holds it around the callback. The lock does not cover
 * clips_, so Play and StartPlaylist must not run at the same time.
 */
#include "engine/sdl/sdl_audio_backend.hpp"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Holds the device lock for one call, so the mixing thread never sees a half-made change.
class DeviceLock {
 public:
  // SDL never gives 0 to an opened device, so 0 means there is no audio thread to keep out.
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

} // namespace

std::string SdlAudioBackend::SoundPath(const std::string& name) { return "Sounds/" + name + ".wav"; }

std::optional<SoundClip> SdlAudioBackend::DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close the stream on failure too, so no path here frees it.
  if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length) == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, kChannels,
                        kRate) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(buffer);
    return std::nullopt;
  }
  // SDL converts in place, so the buffer must hold the largest stage, not just the input. 1000
  // bytes of 16-bit mono at 44100 Hz are 500 frames and become 500 x 2 x 4 = 4000 bytes.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  if (length > 0) std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  std::size_t converted = length;
  // A wav already in the mixer's format needs no conversion, and its byte count stands as it is.
  if (cvt.needed != 0) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
      error = SDL_GetError();
      return std::nullopt;
    }
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  SoundClip clip(converted / sizeof(float));
  if (!clip.empty()) std::memcpy(clip.data(), work.data(), clip.size() * sizeof(float));
  // Left and right samples alternate, so a lone last one is dropped: 7 floats become 3 whole
  // frames.
  if (clip.size() % 2 != 0) clip.pop_back();
  return clip;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::TryCreate(bool startDevice) {
  // Made before the device opens because the callback gets its address. Early returns are covered
  // by the destructor, which undoes just the steps recorded in subsystem_ and device_.
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  backend->subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to the device itself, the mixer always makes this format.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (backend->device_ == 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  // SDL opens a device paused; 0 unpauses it and the callbacks begin.
  if (startDevice) SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

bool SdlAudioBackend::Install() {
  std::unique_ptr<SdlAudioBackend> backend = TryCreate();
  if (backend == nullptr) return false;
  Audio::SetBackend(std::move(backend));
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing comes first: it ends the callbacks while mixer_ still exists, since members are
  // destroyed after this body.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL gives the length in bytes: 1024 stereo frames arrive as 8192 bytes, which is 2048 floats.
void SdlAudioBackend::Callback(void* self, unsigned char* stream, int length) {
  auto* samples = reinterpret_cast<float*>(stream);
  static_cast<SdlAudioBackend*>(self)->mixer_.Mix(
      std::span<float>(samples, static_cast<std::size_t>(length) / sizeof(float)));
}

std::shared_ptr<const SoundClip> SdlAudioBackend::Clip(const std::string& name) {
  if (name.empty()) return nullptr;
  // A hit may hold null, which marks a name that failed before, so it is neither read nor warned
  // about again.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const SoundClip> clip;
  const std::string path = SoundPath(name);
  if (std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(path)) {
    std::string error;
    if (std::optional<SoundClip> decoded = DecodeWav(*bytes, error)) {
      clip = std::make_shared<const SoundClip>(std::move(*decoded));
    } else {
      Log::Warning("cannot read the sound " + path + ": " + error);
    }
  } else {
    Log::Warning("no sound file " + path);
  }
  clips_.emplace(name, clip);
  return clip;
}

void SdlAudioBackend::Play(const SoundVoice& voice) {
  std::shared_ptr<const SoundClip> clip = Clip(voice.variation);
  // The group's file is tried when the variation has none; equal names would just repeat the same
  // lookup.
  if (clip == nullptr && voice.variation != voice.group) clip = Clip(voice.group);
  if (clip == nullptr) return;
  DeviceLock lock(device_);
  mixer_.Play(voice.id, std::move(clip), voice.volume, voice.pitch, voice.loops);
}

void SdlAudioBackend::Stop(const SoundVoice& voice) {
  DeviceLock lock(device_);
  mixer_.Stop(voice.id);
}

void SdlAudioBackend::StartPlaylist(const std::string& name) {
  std::shared_ptr<const SoundClip> clip = Clip(name);
  DeviceLock lock(device_);
  // A name without a clip passes null, as StopPlaylist does, so the previous playlist does not
  // play on under the new name.
  mixer_.SetPlaylist(std::move(clip));
}

void SdlAudioBackend::StopPlaylist() {
  DeviceLock lock(device_);
  mixer_.SetPlaylist(nullptr);
}

// The facade sets the volume every frame of a fade; nothing to do at its start.
void SdlAudioBackend::BeginPlaylistFade(float /*targetVolume*/, float /*seconds*/) {}

void SdlAudioBackend::SetPlaylistVolume(float volume) {
  DeviceLock lock(device_);
  mixer_.SetPlaylistVolume(volume);
}

void SdlAudioBackend::Render(std::span<float> out) {
  DeviceLock lock(device_);
  mixer_.Mix(out);
}

std::size_t SdlAudioBackend::voiceCount() {
  DeviceLock lock(device_);
  return mixer_.voiceCount();
}

} // namespace engine
