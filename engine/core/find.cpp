/*
 * Walks the loaded scenes depth first from their roots, extending the path by one name at each
 * level.
 */
#include "engine/core/find.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

void VisitBelow(GameObject* object, const std::string& path,
                const std::function<void(GameObject*, const std::string&)>& visit) {
  // Testing activeSelf is enough: the walk starts at roots and stops at an inactive object, so the
  // ancestors have already passed.
  if (object->IsDestroyed() || !object->activeSelf()) return;
  visit(object, path);
  for (Transform* child : object->transform()->children()) {
    VisitBelow(child->gameObject(), path + "/" + child->gameObject()->name(), visit);
  }
}

} // namespace

void VisitActiveHierarchy(const std::function<void(GameObject*, const std::string& path)>& visit) {
  for (Scene* scene : World::Get().loadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) VisitBelow(root, root->name(), visit);
  }
}

} // namespace engine
