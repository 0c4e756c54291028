#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/script/script.hpp"
#include "engine/time/clock.hpp"

namespace app {

// The scene the game opens first.
inline constexpr const char* kFirstScene = "loading";

// The script's actions wired to the running game.
// `dump` writes a dump to the file, false when it could not.
ScriptHooks GameScriptHooks(engine::ShiftedClock& clock, std::function<bool(const std::string&)> dump);

// The window when asked for and a display is there, else the headless backend; true when headless.
bool ChooseBackend(bool headlessAsked);

// The current frame as PNG, drawn as the window draws (headless too): a frame whose drawing
// has not changed since the last drawn one is written as it was, not drawn again. False
// (with an error line) when it cannot be written.
bool SaveScreenshot(const std::string& file);

// Frames drawn so far: the window's pictures, or headless the screenshots' that were painted.
std::int64_t FramesDrawn();

// How the next rewarded advert ends: "complete", "skip", "close" or "none".
void SetNextAdvertOutcome(const std::string& outcome);

} // namespace app
