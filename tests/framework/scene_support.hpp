#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace framework_test {

// Kept across scene loads.
inline bool IsPersistent(const engine::GameObject* object) {
  return object->scene() == &engine::World::Get().persistentScene();
}

} // namespace framework_test
