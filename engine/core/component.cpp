/*
 * Passes a component's name and transform lookups to its game object, changes of its enabled flag
 * to the world and its routines to the scheduler. Invoke goes through StartCoroutine, so a delayed
 * call meets the same checks and is refused in the same way.
 */
#include "engine/core/component.hpp"

#include <string>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// The action is taken by value so that it lives in the coroutine's frame during the wait; a
// reference would dangle once Invoke returned.
Routine InvokeAfter(std::function<void()> action, float seconds) {
  co_await WaitForSeconds{seconds};
  action();
}

} // namespace

Component::Component() = default;

Component::~Component() = default;

// The owner is set after construction, so neither this nor name() may be called from a
// constructor.
Transform* Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Get().SyncComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (IsDestroyed() || !enabled_ || !owner_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner_->name() +
               "' is inactive or its component is disabled");
    return {};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

void Component::Invoke(std::function<void()> action, float delaySeconds) {
  if (!action) return;
  StartCoroutine(InvokeAfter(std::move(action), delaySeconds));
}

} // namespace engine
