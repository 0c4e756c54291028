#pragma once

namespace app {

// Registers every scene builder by name.
void RegisterScenes();

} // namespace app
