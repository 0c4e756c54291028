// Boss levels on the level controller: the set-up, the entry, the track refill at the turn end
// and the bees of a pixie-hurt boss.
#include <string>

#include "engine/util/log.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

void _GameManager::initializeBossMode() {
  board_.currGameMode = GameMode::Boss;
  engine::Log::Error("BeginGame: Boss levels cannot be played yet; level not started");
}

void _GameManager::bossModeEnterAnim() {}

float _GameManager::bossFillTracks() { return 0.0f; }

bool _GameManager::checkPixieBossAttack(engine::GameObject* pixie) {
  (void)pixie;
  return false;
}

} // namespace Test_Version
