#pragma once

#include <functional>
#include <string>

// The framework's one way to play an interface sound ("pop_appear"). The sound players live in a
// higher library, which fills the hook in when it starts; until then playing is silent.
namespace UISound {

void SetPlayer(std::function<void(const std::string& soundName)> player);
void Play(const std::string& soundName);

} // namespace UISound
