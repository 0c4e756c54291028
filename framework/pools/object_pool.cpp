/*
 * Builds copies of one template and lends out the first inactive one. initPool fills the list and
 * GetPooledObject searches it in order; both create copies through initOneMore, which picks the
 * parent. Nothing marks a copy as taken, so a caller must activate it before asking again, or it
 * gets the same one.
 */
#include "framework/pools/object_pool.hpp"

#include "engine/util/log.hpp"

void ObjectPool::initPool() {
  pooledObjectLst.clear();
  for (int i = 0; i < pooledAmount; ++i) {
    engine::GameObject* copy = initOneMore();
    if (copy == nullptr) break;
    copy->SetActive(false);
    pooledObjectLst.emplace_back(copy);
  }
}

engine::GameObject* ObjectPool::GetPooledObject() {
  for (const auto& ref : pooledObjectLst) {
    engine::GameObject* copy = ref.Get();
    if (copy != nullptr && !copy->activeInHierarchy()) return copy;
  }
  if (!willGrow) return nullptr;
  engine::GameObject* copy = initOneMore();
  if (copy == nullptr) return nullptr;
  copy->SetActive(false);
  pooledObjectLst.emplace_back(copy);
  return copy;
}

engine::GameObject* ObjectPool::initOneMore() {
  switch (initType) {
    case InitType::Root:
      return engine::Instantiate(pooledObject, nullptr);
    case InitType::Sibling:
      return engine::Instantiate(pooledObject, transform()->parent());
    case InitType::Child:
      return engine::Instantiate(pooledObject, transform());
    case InitType::Custom:
      if (!parentTransform.IsAlive()) {
        engine::Log::Error("missing parenttransform within custom init type !!!");
        return nullptr;
      }
      return engine::Instantiate(pooledObject, parentTransform.Get());
  }
  // Reached only when initType holds a number outside the enum, such as 7.
  engine::Log::Error("whatttttttt !!!");
  return nullptr;
}
