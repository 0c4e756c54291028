#pragma once

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

namespace engine::testing {

// The game's main camera: orthographic, showing the 10.8 x 19.2 design view around the origin.
inline Camera* MakeDesignCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9.6f);
  return camera;
}

} // namespace engine::testing
