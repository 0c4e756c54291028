/*
 * Adds the rocket body's own flight to the shared booster behaviour: BeforeTrigger launches it
 * just before the animation trigger, and HideProp stops it and returns the body to its origin.
 */
#include "game/play/props/rocket_prop_controller.hpp"

#include <utility>

#include "engine/tween/tween_shortcuts.hpp"

namespace Test_Version {

void _RocketPropController::HideProp(std::function<void()> afterCallback) {
  flight_.Kill();
  if (engine::Transform* body = rocketBody.Get()) body->SetLocalPosition({0.0f, 0.0f, 0.0f});
  PropAnimController::HideProp(std::move(afterCallback));
}

void _RocketPropController::ResetProp(std::function<void()> afterCallback) {
  (void)afterCallback;
  onUsePropCompleted.Raise();
}

void _RocketPropController::BeforeTrigger(engine::Vector3 vectorParam) {
  (void)vectorParam;
  engine::Transform* body = rocketBody.Get();
  if (body == nullptr) return;
  flight_.Kill();
  // 20 * 0.25 / 0.49 * 0.05 gives about 0.51 s, inside the 0.6 s clip length.
  flight_ = engine::tween::DOLocalMove(body, {0.0f, kFlightDistance, 0.0f}, kFlightTime)
                ->SetEase(engine::Ease::Linear);
}

} // namespace Test_Version
