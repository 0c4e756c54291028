#include "game/screens/game_window/game_rescue_page.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

engine::Vector3 _GameRescuePage::BirdTarget() const {
  if (engine::Transform* target = birdTarget.Get()) return target->position();
  engine::Log::Error("rescue page has no bird target");
  return {};
}

// Only follows the model: a level whose first values repeat the last level's leaves the old
// text standing, since nothing changed.
void _GameRescuePage::beforeShow() {
  scoreConnection_ = _ApplicationModel::onRescueModeDisplayScoreChanged().Add([this](int score) {
    if (score == rescueScore) return;
    rescueScore = score;
    WriteText();
  });
  targetConnection_ = _ApplicationModel::onRescueModeTargeCntChanged().Add([this](int target) {
    if (target == rescueTarget) return;
    rescueTarget = target;
    WriteText();
  });
}

void _GameRescuePage::afterDismiss() {
  scoreConnection_.Disconnect();
  targetConnection_.Disconnect();
}

void _GameRescuePage::WriteText() {
  if (engine::Text* text = targetCntTex.Get()) {
    text->SetText(std::to_string(rescueScore) + "/" + std::to_string(rescueTarget));
  }
}

} // namespace Test_Version
