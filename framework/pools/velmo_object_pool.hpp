#pragma once

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "framework/singletons/singleton_mono.hpp"

namespace VelmoUtils {

// Copies of one template, handed out and taken back instead of created and destroyed during
// play. A concrete pool is an empty class X : ObjectPool<X>, reached as SingletonMono<X>::Instance().
// A copy is idle when its own active flag is off; the pool has no upper bound.
template <class T>
class ObjectPool : public SingletonMono<T> {
 public:
  // Set where the scene is built.
  engine::Prefab poolPref;
  int initialCnt = 5;
  // Where idle copies live; the pool's own transform when not set.
  engine::Ref<engine::Transform> spwanParent;
  // Every copy the pool made, in creation order.
  std::vector<engine::Ref<engine::GameObject>> poolSet;

  // The first idle copy in creation order, or a new one: switched on, under parent (nullptr:
  // the scene root), at local position 0 and local scale 1. nullptr only when no copy can be
  // made (the template is empty; the engine reports it).
  engine::GameObject* GetPoolObject(engine::Transform* parent) {
    engine::GameObject* copy = nullptr;
    for (const auto& ref : poolSet) {
      engine::GameObject* candidate = ref.Get();
      if (candidate != nullptr && !candidate->activeSelf()) {
        copy = candidate;
        break;
      }
    }
    if (copy == nullptr) {
      copy = getNewObject();
      if (copy == nullptr) return nullptr;
      poolSet.emplace_back(copy);
    }
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->SetParent(parent, false);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3::zero());
    return copy;
  }

  // Takes one of this pool's copies back under the spawn parent, keeping its world position,
  // and switches it off. Anything else is left alone.
  void RecyclePoolObject(engine::GameObject* poolObject) {
    if (poolObject == nullptr || poolObject->IsDestroyed()) return;
    bool own = false;
    for (const auto& ref : poolSet) own = own || ref == poolObject;
    if (!own) return;
    poolObject->transform()->SetParent(spwanParent.Get(), true);
    poolObject->SetActive(false);
  }

 protected:
  ObjectPool() = default;

  void Awake() override {
    if (!spwanParent.IsAlive()) spwanParent = this->transform();
    poolSet = initPoolSet(initialCnt);
  }

  // Copies handed out elsewhere go too: users never own them.
  void OnDestroy() override {
    for (const auto& ref : poolSet) engine::Object::Destroy(ref.Get());
    poolSet.clear();
  }

  // count idle copies; stops at the first copy that cannot be made.
  std::vector<engine::Ref<engine::GameObject>> initPoolSet(int count) {
    std::vector<engine::Ref<engine::GameObject>> set;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* copy = getNewObject();
      if (copy == nullptr) break;
      copy->SetActive(false);
      set.emplace_back(copy);
    }
    return set;
  }

  // A copy of the template under the spawn parent, named exactly like the template.
  engine::GameObject* getNewObject() {
    return engine::Instantiate(poolPref, spwanParent.Get());
  }
};

} // namespace VelmoUtils
