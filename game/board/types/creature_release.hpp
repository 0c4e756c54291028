#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "framework/invoke/delay_to_invoke.hpp"

// What the creature bubbles share when they let something out.
namespace Test_Version::CreatureRelease {

// An effect from Pool at position, back to its pool after seconds; nothing without the pool.
template <class Pool>
void EffectFor(engine::Vector3 position, float seconds) {
  Pool* pool = Pool::Instance();
  engine::GameObject* effect = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  if (effect == nullptr) return;
  effect->transform()->SetPosition(position);
  engine::Ref<engine::GameObject> ref(effect);
  DelayToInvoke::DelayToInvokeBySecond(
      [ref] {
        if (Pool* owner = Pool::Instance()) owner->RecyclePoolObject(ref.Get());
      },
      seconds);
}

// A bee from BeePool at position, released in direction index (-1: random) and handed to
// level play's perform queue as "pixie". nullptr, with an error line naming who, when no bee
// can be made.
engine::GameObject* ReleaseBee(engine::Vector3 position, int index, const std::string& who);

} // namespace Test_Version::CreatureRelease
