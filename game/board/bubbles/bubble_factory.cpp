/*
 * Keeps one list of bubble objects per pool key and reuses them by switching them inactive and
 * active. A request first becomes a pool key, then takes an inactive copy from that key's list,
 * and only when there is none builds a new one from the template and the key's adder. Recycling
 * goes through the same key mapping, so an object must come back under a name that leads to the
 * key it was made for.
 */
#include "game/board/bubbles/bubble_factory.hpp"

#include "engine/core/object.hpp"
#include "engine/util/log.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/bubbles/bubble_type_components.hpp"
#include "game/data/constants/bubble_constants.hpp"

namespace Test_Version {

void _BubbleFactory::Awake() { bubblePool_.clear(); }

// The key carries no direction or colour: a copy parked as a left arrow may return as a right one,
// so these must be set on every use.
std::string _BubbleFactory::getPoolType(const std::string& typeName) {
  if (typeName == _BubbleConstants::TYPE_ARROW_LEFT || typeName == _BubbleConstants::TYPE_ARROW_UPPER_LEFT ||
      typeName == _BubbleConstants::TYPE_ARROW_UPPER_RIGHT || typeName == _BubbleConstants::TYPE_ARROW_RIGHT) {
    return _BubbleConstants::TYPE_ARROW;
  }
  if (typeName == _BubbleConstants::TYPE_BICOLOR || typeName == _BubbleConstants::TYPE_RAND_BICOLOR ||
      typeName == _BubbleConstants::TYPE_RAND_COLOR) {
    return _BubbleConstants::TYPE_COLOR;
  }
  return typeName;
}

engine::GameObject* _BubbleFactory::GetPoolObject(const std::string& typeName) {
  const std::string key = getPoolType(typeName);
  if (const auto found = bubblePool_.find(key); found != bubblePool_.end()) {
    for (const engine::Ref<engine::GameObject>& copy : found->second) {
      engine::GameObject* object = copy.Get();
      // Being inactive is the only mark of a free copy, so switching a listed bubble off elsewhere
      // also offers it for reuse. Activating it here keeps the next request from getting the same
      // one.
      if (object != nullptr && !object->activeSelf()) {
        object->SetActive(true);
        return object;
      }
    }
  }
  return getNewPoolObject(key);
}

engine::GameObject* _BubbleFactory::getNewPoolObject(const std::string& poolKey) {
  // The type and the template are checked before copying, so these failures leave no object
  // behind.
  const BubbleTypeComponents::Adder* adder = BubbleTypeComponents::Find(poolKey);
  if (adder == nullptr) {
    engine::Log::Error("bubble factory: no bubble type for pool '" + poolKey + "'; nothing made");
    return nullptr;
  }
  if (!bubblePref.valid()) {
    engine::Log::Error("bubble factory: no bubble template; '" + poolKey + "' not made");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(bubblePref, spawnPoint.Get());
  if (copy == nullptr) return nullptr;
  copy->SetName(poolKey);
  // Copy the adder: installing types from inside an adder must not pull it away.
  const BubbleTypeComponents::Adder add = *adder;
  // An adder that adds nothing refuses the type: a copy without its type is never pooled.
  if (add(*copy) == nullptr) {
    engine::Object::Destroy(copy);
    return nullptr;
  }
  bubblePool_[poolKey].push_back(copy);
  if (!copy->activeSelf()) copy->SetActive(true);
  return copy;
}

void _BubbleFactory::RecyclePoolObject(const std::string& typeName, engine::GameObject* object) {
  if (object == nullptr) return;
  const auto found = bubblePool_.find(getPoolType(typeName));
  if (found == bubblePool_.end()) return;
  for (const engine::Ref<engine::GameObject>& copy : found->second) {
    if (copy == object) {
      object->transform()->SetParent(spawnPoint.Get(), true);
      object->SetActive(false);
      return;
    }
  }
}

} // namespace Test_Version
