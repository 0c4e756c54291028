/*
 * Writes the level label on enabling and again on each level change, until disabling drops the
 * subscription.
 */
#include "game/screens/displays/level_id_display.hpp"

#include <string>

#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _LevelIDDisplay::setLevelText(int levelID) {
  // Id 0 reads "Level 1"; an unset label is skipped.
  if (engine::Text* text = levelIDTex.Get()) text->SetText("Level " + std::to_string(levelID + 1));
}

void _LevelIDDisplay::OnEnable() {
  setLevelText(_ApplicationModel::LevelID());
  levelConnection_ = _ApplicationModel::onLevelIdxChanged().Add([this](int levelID) { setLevelText(levelID); });
}

void _LevelIDDisplay::OnDisable() { levelConnection_.Disconnect(); }

} // namespace Test_Version
