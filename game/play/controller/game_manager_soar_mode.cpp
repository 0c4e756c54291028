// Soar levels on the level controller: the set-up, the entry with the dragon's first climb,
// and the soar turn end with its window shift and the dragon's exit.
#include <string>

#include "engine/util/log.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

void _GameManager::initializeSoarMode() {
  board_.currGameMode = GameMode::Soar;
  engine::Log::Error("BeginGame: Soar levels cannot be played yet; level not started");
}

void _GameManager::soarModeEnterAnim() {}

void _GameManager::soarTurnEnd() { turnEnd(); }

} // namespace Test_Version
