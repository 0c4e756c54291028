/*
 * Fills the in-play label from the current level on enabling, then from each change event until
 * disabling cuts the connection.
 */
#include "game/screens/displays/level_id_gaming_display.hpp"

#include <string>

#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _LevelIDGamingDisplay::setLevelID(int level) {
  // Level id 4 gives "Lv.5" after the tag.
  if (engine::Text* text = levelIDTex.Get()) text->SetText("<line-height=50%>Lv." + std::to_string(level + 1));
}

void _LevelIDGamingDisplay::OnEnable() {
  setLevelID(_ApplicationModel::LevelID());
  levelConnection_ = _ApplicationModel::onLevelIdxChanged().Add([this](int level) { setLevelID(level); });
}

void _LevelIDGamingDisplay::OnDisable() { levelConnection_.Disconnect(); }

} // namespace Test_Version
