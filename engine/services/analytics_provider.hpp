#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A parameter value: text, a 32-bit integer, a double or a bool.
using AnalyticsValue = std::variant<std::string, std::int32_t, double, bool>;

struct AnalyticsParameter {
  std::string key;
  AnalyticsValue value;
};

// Parameters in the order the game gives them; the order reaches the record.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// Where analytics go: the desktop stand-in writes JSON lines; a phone build would send them.
// Main thread only.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;

  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace engine
