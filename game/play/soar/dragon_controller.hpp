#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// The dragon of a Soar level: its entry, its climb along a track of stage-local cell centres
// (accelerating from segment to segment) and its flight out at the win. The routines run on
// the soar manager, so they hold the dragon by handle.
class _DragonController final : public engine::Component {
 public:
  static constexpr const char* kIdleToMove = "upward_dragon_idle2move";
  static constexpr const char* kMoveToIdle = "upward_dragon_move2idle";
  static constexpr const char* kToCave = "upward_dragon_tocave";
  // Points per second at the first segment.
  static constexpr float kStartSpeed = 10.0f;
  // The wind-up before the first segment.
  static constexpr float kWindUpSeconds = 0.17f;
  // An upper neighbour lies about 30 degrees off straight up; the dragon leans only 20.
  static constexpr float kUpperLean = 20.0f;
  static constexpr float kExitMoveSeconds = 1.0f;
  static constexpr float kExitPauseSeconds = 0.5f;
  static constexpr float kExitRiseSeconds = 0.25f;
  static constexpr float kExitRiseY = 1.5f;

  engine::Ref<engine::Animator> dragonStates;

  // The lean for a step from straight up by this signed angle (degrees, counter-clockwise).
  static float LeanAngle(float angle);
  // The speed after segment index i of the given duration.
  static float NextSpeed(float speed, int index, float duration) { return speed + (8.0f + 0.5f * index) * duration; }

  static engine::Routine enterMotionAnim(engine::Ref<_DragonController> dragon, float x, float y,
                                         std::function<void()> completeCallback);
  static engine::Routine motionAnim(engine::Ref<_DragonController> dragon, std::vector<engine::Vector2> track,
                                    std::function<void()> completeCallback);
  void exitMotionAnim(std::function<void()> completeCallback);

 protected:
  void Start() override;

 private:
  void PlayState(const char* state);
  engine::ScopedConnection endConnection_;
};

} // namespace Test_Version
