#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/analytics_provider.hpp"

namespace engine {

// The desktop stand-in: each event or user property becomes one JSON line, keys in the order
// given, kept in memory and, once a file is set, appended to it and flushed at once:
//   {"event":"level_start","params":{"level":12,"mode":"boss","ready":true}}
//   {"user_property":"cohort","value":"b"}
class JsonLinesAnalytics final : public AnalyticsProvider {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };

  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  // Appends to this file from now on, creating it and its folder if needed; "" stops writing.
  // A file that cannot be opened is reported once and lines stay in memory only.
  void SetLogFile(const std::string& path);
  const std::string& logFile() const { return path_; }

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  void Write(std::string line);

  std::vector<std::string> lines_;
  std::vector<Event> events_;
  std::string path_;
  std::ofstream file_;
};

} // namespace engine
