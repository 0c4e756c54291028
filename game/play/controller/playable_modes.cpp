/*
 * Gates level loading by game mode: the loader is handed a check that accepts a level in a
 * playable mode and otherwise logs the refusal and returns false.
 */
#include "game/play/controller/playable_modes.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Classic: return "Classic";
    case GameMode::Rescue: return "Rescue";
    case GameMode::Soar: return "Soar";
    case GameMode::Boss: return "Boss";
  }
  return "unknown";
}

} // namespace

bool LoadPlayableLevel(int levelID) {
  return _ApplicationModel::LoadLevelJson(levelID, [](const LevelConf& level, const std::string& levelFile) {
    // The cast does not validate the number, so ModeName may answer "unknown"; the log line
    // therefore carries the raw number too.
    const auto mode = static_cast<GameMode>(level.mode);
    if (IsPlayableMode(mode)) return true;
    engine::Log::Error(levelFile + ": game mode " + ModeName(mode) + " (" + std::to_string(level.mode) +
                       ") cannot be played yet; level not opened");
    return false;
  });
}

} // namespace Test_Version
