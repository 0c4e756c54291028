/*
 * Holds analytics calls back until the service is ready, then passes them straight on. Initialize
 * asks for the service once; until OnServiceReady runs, callbacks, user properties and events wait
 * in three lists, each under its own lock. Events first pass a sampling test, which can drop those
 * on a chosen list.
 */
#include "framework/services/analytics_manager.hpp"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/services/analytics.hpp"
#include "engine/util/random.hpp"

namespace {

struct ManagerState {
  std::vector<std::function<void()>> initCallbacks;
  std::vector<AnalyticsManager::AnalyticsEvent> cachedEvents;
  std::vector<AnalyticsManager::AttrEvent> cachedProperties;
  AnalyticsManager::DependencyStatus dependencyStatus = AnalyticsManager::DependencyStatus::Unknown;
  // Set when the service has answered, while hasinitialized is set as soon as it is asked for.
  // Both are written under all three locks, so holding any one of them is enough to read them.
  bool initialized = false;
  bool hasinitialized = false;
  std::vector<std::string> sampledEvents;
  float keepRate = 1.0f;
};

struct ManagerTag {};

ManagerState& State() { return engine::ProcessStatic<ManagerTag, ManagerState>(); }

// One lock per list. They live outside the resettable state: a mutex cannot be reassigned.
std::mutex& CallbacksLock() {
  static std::mutex lock;
  return lock;
}
std::mutex& EventsLock() {
  static std::mutex lock;
  return lock;
}
std::mutex& PropertiesLock() {
  static std::mutex lock;
  return lock;
}

} // namespace

void AnalyticsManager::Initialize() {
  ManagerState& s = State();
  {
    std::scoped_lock lock(CallbacksLock(), EventsLock(), PropertiesLock());
    if (s.hasinitialized) return;
    s.hasinitialized = true;
  }
  // Called with the locks released: OnServiceReady takes the same ones, and a std::mutex cannot be
  // locked twice by one thread, should the answer come at once.
  engine::Analytics::OnReady(&AnalyticsManager::OnServiceReady);
}

// The flag and the swap happen under the locks; the queued work runs outside them, so a
// callback that logs or sets a property goes straight through instead of deadlocking, and
// nothing queued can be left behind.
void AnalyticsManager::OnServiceReady() {
  ManagerState& s = State();
  std::vector<std::function<void()>> callbacks;
  std::vector<AttrEvent> properties;
  std::vector<AnalyticsEvent> events;
  {
    std::scoped_lock lock(CallbacksLock(), EventsLock(), PropertiesLock());
    // A second answer must not run the queues again.
    if (s.initialized) return;
    s.initialized = true;
    s.dependencyStatus = DependencyStatus::Available;
    callbacks.swap(s.initCallbacks);
    properties.swap(s.cachedProperties);
    events.swap(s.cachedEvents);
  }
  // Callbacks go first, and properties precede events so that the queued events are sent with the
  // user's properties already set.
  for (auto& callback : callbacks) callback();
  for (const AttrEvent& property : properties) engine::Analytics::SetUserProperty(property.eventId, property.value);
  for (const AnalyticsEvent& event : events) engine::Analytics::LogEvent(event.eventId, event.attributes);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& property) {
  {
    std::lock_guard lock(PropertiesLock());
    ManagerState& s = State();
    // The test and the push share one lock; otherwise the service could become ready between them
    // and the property would stay in a list that is no longer emptied.
    if (!s.initialized) {
      s.cachedProperties.push_back({name, property});
      return;
    }
  }
  engine::Analytics::SetUserProperty(name, property);
}

void AnalyticsManager::LogEvent(const std::string& eventId, const engine::AnalyticsParameters& attributes) {
  // Sampling comes before queueing, so an event is drawn once, at the rate in force when it was
  // logged. Admits has released EventsLock by the time it is taken below.
  if (!Admits(eventId)) return;
  {
    std::lock_guard lock(EventsLock());
    ManagerState& s = State();
    if (!s.initialized) {
      s.cachedEvents.push_back({eventId, attributes});
      return;
    }
  }
  engine::Analytics::LogEvent(eventId, attributes);
}

void AnalyticsManager::AddInitializedCallback(std::function<void()> callback) {
  // An empty function would throw when called.
  if (!callback) return;
  {
    std::lock_guard lock(CallbacksLock());
    ManagerState& s = State();
    if (!s.initialized) {
      s.initCallbacks.push_back(std::move(callback));
      return;
    }
  }
  // Once the service is ready the callback runs at once on the caller's thread, outside the lock.
  callback();
}

bool AnalyticsManager::initialized() {
  std::lock_guard lock(EventsLock());
  return State().initialized;
}

bool AnalyticsManager::hasinitialized() {
  std::lock_guard lock(EventsLock());
  return State().hasinitialized;
}

AnalyticsManager::DependencyStatus AnalyticsManager::dependencyStatus() {
  std::lock_guard lock(EventsLock());
  return State().dependencyStatus;
}

void AnalyticsManager::SetSampledEvents(std::vector<std::string> eventIds, float keepRate) {
  std::lock_guard lock(EventsLock());
  ManagerState& s = State();
  // Replaces the earlier list and rate together; events already queued are not sampled again.
  s.sampledEvents = std::move(eventIds);
  s.keepRate = std::clamp(keepRate, 0.0f, 1.0f);
}

bool AnalyticsManager::Admits(const std::string& eventId) {
  float keepRate = 1.0f;
  {
    std::lock_guard lock(EventsLock());
    const ManagerState& s = State();
    // An event that is not listed is always admitted, whatever the rate.
    if (std::find(s.sampledEvents.begin(), s.sampledEvents.end(), eventId) == s.sampledEvents.end()) return true;
    keepRate = s.keepRate;
  }
  if (keepRate >= 1.0f) return true;
  if (keepRate <= 0.0f) return false;
  // With a rate of 0.25 a draw of 0.1 admits the event and 0.6 drops it; rates of 0 and 1 were
  // settled above without a draw.
  return engine::Random::value() < keepRate;
}
