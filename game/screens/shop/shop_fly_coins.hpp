#pragma once

#include <functional>

#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"

namespace Test_Version {

// The coin fly-in both shops give their cards: more icons for larger amounts.
struct ShopFlyCoins {
  static int IconCount(int coins);

  // Flies the icons to target; each landing pulses, sounds, flares and hands perCoin its share.
  // lock stays not interactable until the last icon has landed, then completion runs. A pause
  // or quit meanwhile hands perCoin the rest at once (the fly-ins' guard settles them).
  static void Fly(const engine::Prefab& coinPref, engine::RectTransform* target, engine::CanvasGroup* lock,
                  int coins, std::function<void(int)> perCoin, std::function<void()> completion);
};

} // namespace Test_Version
