/*
 * Turns a delayed call into a coroutine on one shared runner object. Both entry points turn away
 * an empty action, then move a real one into a routine that waits and calls it. Each call looks
 * the runner up through a process-wide reference, which is filled again when it no longer points
 * to a live object.
 */
#include "framework/invoke/delay_to_invoke.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"

namespace {

engine::Ref<DelayToInvoke::TaskBehaviour>& Runner() {
  return engine::ProcessStatic<DelayToInvoke, engine::Ref<DelayToInvoke::TaskBehaviour>>();
}

// Routines take everything by value: the coroutine frame owns the action.
engine::Routine InvokeAfterSeconds(std::function<void()> action, float delaySeconds) {
  // Zero and negative delays still suspend once, so the action cannot run inside the scheduling
  // call.
  if (delaySeconds > 0.0f) {
    co_await engine::WaitForSeconds{delaySeconds};
  } else {
    co_await engine::NextFrame{};
  }
  action();
}

engine::Routine InvokeAfterFrames(std::function<void()> action, int delayFrames) {
  // At least one frame: -3, 0 and 1 all wait 1, while 5 waits 5.
  co_await engine::WaitForFrames{delayFrames < 2 ? 1 : delayFrames};
  action();
}

} // namespace

DelayToInvoke::TaskBehaviour* DelayToInvoke::taskBehaviour() {
  engine::Ref<TaskBehaviour>& runner = Runner();
  // Only a process reset takes the runner away; the next call makes a new one.
  if (!runner.IsAlive()) {
    engine::GameObject* object = engine::GameObject::Create("QORVDelayToInvoke");
    // Without this a scene load would destroy the runner along with its pending routines.
    engine::SceneManager::DontDestroyOnLoad(object);
    runner = object->AddComponent<TaskBehaviour>();
  }
  return runner.Get();
}

engine::RoutineHandle DelayToInvoke::DelayToInvokeBySecond(std::function<void()> action, float delaySeconds) {
  if (!action) return {};
  return taskBehaviour()->StartCoroutine(InvokeAfterSeconds(std::move(action), delaySeconds));
}

engine::RoutineHandle DelayToInvoke::DelayToInvokeByFrame(std::function<void()> action, int delayFrames) {
  if (!action) return {};
  return taskBehaviour()->StartCoroutine(InvokeAfterFrames(std::move(action), delayFrames));
}
