#pragma once

#include <functional>

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"

namespace Test_Version {

// The coin fly-in to a coin counter that the second generation's screens share: "coin_appear",
// then per landed icon a medium pulse (when pulse is set), "coin_collect" and a coin-collect
// flare at the counter; credit gets each icon's share (coins / icons, the last icon the rest).
// A pause or the end of the run credits what is still in flight at once.
void FlyCoinsToCounter(const engine::Prefab& coinPref, engine::RectTransform* target, int icons, int coins,
                       bool pulse, std::function<void(int)> credit, std::function<void()> completion = {});

} // namespace Test_Version
