/*
 * Starts one world-space tween per call and keeps no handle to it; an empty callback is simply not
 * attached.
 */
#include "game/play/props/use_item_motion_controller.hpp"

#include <utility>

#include "engine/tween/tween_shortcuts.hpp"

namespace Test_Version {

void _UseItemMotionController::MotionTarget(engine::Vector3 target, std::function<void()> completeCallback) {
  engine::Tween* motion = engine::tween::DOMove(transform(), target, kMotionTime);
  if (completeCallback) motion->OnComplete(std::move(completeCallback));
}

} // namespace Test_Version
