#pragma once

#include "engine/core/transform.hpp"

namespace app {

// The templates of the board's creatures and effects, by path under "Prefabs/Effects/".
void RegisterEffectPrefabs();

// One object per effect pool under parent, each with its template, awake with its idle copies.
// RegisterEffectPrefabs must have run.
void PlaceEffectPools(engine::Transform* parent);

} // namespace app
