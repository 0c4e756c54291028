#include "app/scenes/scenes.hpp"

#include "engine/core/scene_manager.hpp"

namespace app {

void RegisterScenes() {
  // The game's main scene; its windows and managers come with the screens.
  engine::SceneManager::RegisterScene("main", [] {});
}

} // namespace app
