#include "game/screens/game_window/game_rescue_page.hpp"

#include <string>

#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

engine::Vector3 _GameRescuePage::BirdTarget() const {
  engine::Transform* target = birdTarget.Get();
  if (target == nullptr) {
    engine::Log::Error("rescue page has no bird target");
    return {};
  }
  // Birds fly in the world: a target on a screen canvas is where the camera sees that point.
  const engine::Camera* camera = engine::Camera::main();
  if (engine::UILayout::RootCanvas(target) == nullptr || camera == nullptr) return target->position();
  const engine::Vector2 screen = engine::UILayout::LocalToCanvasPoint(target, {}) * engine::UILayout::ScaleFactor(target);
  const float cameraZ = camera->transform()->position().z;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, -cameraZ});
  return {world.x, world.y, 0.0f};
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
