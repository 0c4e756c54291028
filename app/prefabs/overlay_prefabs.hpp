#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace app {

// Registers the state overlay and break-effect templates under "Prefabs/States/<name>".
void RegisterOverlayPrefabs();

// Puts every overlay pool (and the break-effect, coloration-mask, hive-break and needle
// pools) with its template under parent.
void PlaceOverlayPools(engine::Transform* parent);

} // namespace app
