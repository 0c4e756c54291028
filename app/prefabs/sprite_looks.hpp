#pragma once

namespace app {

// Registers how the game's own sprites are drawn, by the paths the prefabs and the board name:
// the bubbles, their color marks, the state overlays, the effects, the creatures and the
// stage around the board. Every run does it before its first frame.
void RegisterSpriteLooks();

} // namespace app
