/*
 * Keeps one process-wide player function that SetPlayer replaces and Play calls directly; an empty
 * function means silence.
 */
#include "framework/ui/ui_sound.hpp"

#include "engine/core/static_reset.hpp"

namespace UISound {
namespace {

// Serves only as a type to name the static's slot, so it needs no definition.
struct Tag;

std::function<void(const std::string&)>& Player() {
  return engine::ProcessStatic<Tag, std::function<void(const std::string&)>>();
}

} // namespace

void SetPlayer(std::function<void(const std::string& soundName)> player) { Player() = std::move(player); }

void Play(const std::string& soundName) {
  if (auto& player = Player()) player(soundName);
}

} // namespace UISound
