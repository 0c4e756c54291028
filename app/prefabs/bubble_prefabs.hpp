#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace app {

// Registers the one bubble template under every path the bubble loader asks for
// ("Prefabs/Bubbles/<type name>", the four arrows under "Prefabs/Bubbles/arrow").
void RegisterBubblePrefabs();

// Puts the bubble factory, with its spawn parent and the bubble template, under parent.
void PlaceBubbleFactory(engine::Transform* parent);

} // namespace app
