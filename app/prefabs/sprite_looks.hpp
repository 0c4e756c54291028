#pragma once

#include <string>

#include "engine/math/vector.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace app {

// Registers how the game's own sprites are drawn, by the paths the prefabs and the board name:
// the bubbles, their color marks, the state overlays, the effects, the creatures and the
// stage around the board. Every run does it before its first frame.
void RegisterSpriteLooks();

// Puts a drawn look on the object: a sliced sprite renderer of that size and sorting order.
engine::SpriteRenderer* AddSlicedSprite(engine::GameObject* object, const std::string& sprite, engine::Vector2 size,
                                        int order = 0);

} // namespace app
