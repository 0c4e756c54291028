#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "framework/singletons/singleton_mono.hpp"

namespace Test_Version {

// Makes, hands out and parks every bubble object of the board and the shooter. All are
// copies of one template; the type component is added by pool key when a copy is made.
// Copies are never destroyed during play: a recycled one is parked, inactive, under
// spawnPoint until it is handed out again under the same pool key.
class _BubbleFactory final : public VelmoUtils::SingletonMono<_BubbleFactory> {
 public:
  using Pool = std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>;

  // An active bubble object of the name's pool: the first parked copy, else a new one.
  // nullptr (with an error line) when the type of the pool is not available or the template
  // is missing.
  engine::GameObject* GetPoolObject(const std::string& typeName);
  // Parks an object of the name's pool; an object the pool does not list is left alone.
  void RecyclePoolObject(const std::string& typeName, engine::GameObject* object);
  // All four arrows share "arrow", every plain colour bubble "color"; other names stand.
  static std::string getPoolType(const std::string& typeName);
  // A new, active copy under spawnPoint, named after the key, with the key's type component.
  engine::GameObject* getNewPoolObject(const std::string& poolKey);

  // Every copy ever made, per pool key, in creation order.
  const Pool& bubblePool() const { return bubblePool_; }

  engine::Prefab bubblePref;
  engine::Ref<engine::Transform> spawnPoint;

 protected:
  void Awake() override;

 private:
  Pool bubblePool_;
};

} // namespace Test_Version
