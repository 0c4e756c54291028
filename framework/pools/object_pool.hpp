#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

// Where ObjectPool creates its copies.
enum class InitType {
  Root = 0,     // at the scene root
  Sibling = 1,  // under the pool object's parent
  Child = 2,    // under the pool object
  Custom = 3,   // under parentTransform
};

// The older pool: a list of copies of one template, inert until its owner calls initPool().
// Unlike VelmoUtils::ObjectPool<T> it hands copies out switched off, and a copy counts as
// free when it is not active in the hierarchy.
class ObjectPool final : public engine::Component {
 public:
  // Set where the scene is built.
  engine::Prefab pooledObject;
  engine::Ref<engine::Transform> parentTransform;
  int pooledAmount = 10;
  bool willGrow = true;
  InitType initType = InitType::Child;
  std::vector<engine::Ref<engine::GameObject>> pooledObjectLst;

  // A fresh list of pooledAmount switched-off copies; stops at the first copy that cannot be made.
  void initPool();
  // The first copy not active in the hierarchy; else, when willGrow, a new one (still off);
  // else nullptr. The caller switches it on.
  engine::GameObject* GetPooledObject();
  // One new copy placed by initType, or nullptr with an error line.
  engine::GameObject* initOneMore();
};
