#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

// Runs an action after so many seconds or frames on one hidden runner that lives for the
// whole run, so a pending call still runs after whatever scheduled it was switched off or
// destroyed. Nothing cancels a pending call. The runner keeps no pointer to callers: an
// action that touches scene objects captures engine::Ref handles and checks them.
class DelayToInvoke final {
 public:
  // The runner: an empty component that only runs routines, ahead of every other routine.
  class TaskBehaviour final : public engine::Component {
   protected:
    int RoutineTier() const override { return 0; }
  };

  DelayToInvoke() = delete;

  // delaySeconds of scaled game time (0 or less: the next frame); never in the frame that
  // scheduled it. An empty action schedules nothing and gives an empty handle.
  static engine::RoutineHandle DelayToInvokeBySecond(std::function<void()> action, float delaySeconds);
  // max(delayFrames, 1) frames later. An empty action schedules nothing and gives an empty handle.
  static engine::RoutineHandle DelayToInvokeByFrame(std::function<void()> action, int delayFrames);

  // The runner on "QORVDelayToInvoke", kept across scene loads; made on first use.
  static TaskBehaviour* taskBehaviour();
};
