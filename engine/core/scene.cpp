/*
 * Lists a scene's live root objects as raw pointers; the scene keeps ownership.
 */
#include "engine/core/scene.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here because destroying the roots needs the complete GameObject.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& root : roots_) {
    if (!root->IsDestroyed()) out.push_back(root.get());
  }
  return out;
}

} // namespace engine
