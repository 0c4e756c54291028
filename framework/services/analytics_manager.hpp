#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/analytics_provider.hpp"

// Holds analytics calls back until the service reports ready, then hands them over in order.
// Calls may be queued from any thread; sends and callbacks happen on the main thread.
class AnalyticsManager final {
 public:
  struct AnalyticsEvent {
    std::string eventId;
    engine::AnalyticsParameters attributes;
  };

  struct AttrEvent {
    std::string eventId;
    std::string value;
  };

  enum class DependencyStatus { Unknown, Available };

  AnalyticsManager() = delete;

  // Waits for the service's readiness (reported through the engine, possibly off the main
  // thread); a second call does nothing.
  static void Initialize();
  static void SetUserProperty(const std::string& name, const std::string& property);
  static void LogEvent(const std::string& eventId, const engine::AnalyticsParameters& attributes = {});
  // Runs once the service is ready; at once when it already is.
  static void AddInitializedCallback(std::function<void()> callback);

  static bool initialized();
  static bool hasinitialized();
  static DependencyStatus dependencyStatus();

  // The sending policy: events named here are kept only at this rate in [0, 1]; the rest always go.
  static void SetSampledEvents(std::vector<std::string> eventIds, float keepRate);

 private:
  static void OnServiceReady();
  static bool Admits(const std::string& eventId);
};
