#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/analytics_provider.hpp"
#include "engine/services/json_lines_analytics.hpp"

namespace engine {

// Analytics events and user properties, and the service's readiness. Readiness may be reported
// from any thread; the ready callbacks always run on the main thread, at the dispatch drain
// after the report. Everything else is main thread only.
class Analytics final {
 public:
  Analytics() = delete;

  static void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {});
  static void SetUserProperty(const std::string& name, const std::string& value);

  // Safe from any thread: posts the readiness to the main thread.
  static void SetReady();
  static bool IsReady();
  // Runs once the service is ready; at once when it already is.
  static void OnReady(std::function<void()> callback);

  // The desktop stand-in's file (see JsonLinesAnalytics::SetLogFile).
  static void SetLogFile(const std::string& path);
  // The desktop stand-in, which also keeps every record in memory.
  static JsonLinesAnalytics& desktop();

  // nullptr: back to the desktop stand-in.
  static void SetProvider(std::unique_ptr<AnalyticsProvider> provider);
  // Not ready, no callbacks, the stand-in emptied and without a file.
  static void Reset();
};

} // namespace engine
