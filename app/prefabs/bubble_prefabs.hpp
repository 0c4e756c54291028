#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace app {

// Registers the pictures of the bubble types that exist, under the paths the bubble loader asks
// for ("Prefabs/Bubbles/<type name>"); the bubble itself is the factory's one template.
void RegisterBubblePrefabs();

// Puts the bubble factory, with its spawn parent and the bubble template, under parent.
void PlaceBubbleFactory(engine::Transform* parent);

} // namespace app
