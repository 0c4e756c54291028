/*
 * Takes a bee from its pool, places it, releases it through its controller and enters it in level
 * play's perform queue, in that order.
 */
#include "game/board/types/creature_release.hpp"

#include "engine/util/log.hpp"
#include "game/board/board_play.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/constants/bubble_constants.hpp"

namespace Test_Version::CreatureRelease {

engine::GameObject* ReleaseBee(engine::Vector3 position, int index, const std::string& who) {
  BeePool* pool = BeePool::Instance();
  engine::GameObject* bee = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  if (bee == nullptr) {
    engine::Log::Error(who + ": no bee to let out (BeePool missing or empty)");
    return nullptr;
  }
  // The position is set before the controller's ReleaseBee runs, so the release finds the bee
  // already in place.
  bee->transform()->SetPosition(position);
  if (auto* controller = bee->GetComponent<_BeeController>()) {
    controller->ReleaseBee(index);
  } else {
    engine::Log::Error(who + ": the bee '" + bee->name() + "' has no _BeeController");
  }
  // Without a current BoardPlay the bee is still returned, but not queued.
  if (BoardPlay* play = BoardPlay::Current()) play->AddPerformQueue(_BubbleConstants::TYPE_PIXIE, bee);
  return bee;
}

} // namespace Test_Version::CreatureRelease
