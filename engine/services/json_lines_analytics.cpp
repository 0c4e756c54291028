/*
 * Turns events and user properties into one-line JSON records. Both go through Write, which
 * appends to the file while one is open and keeps the line in memory either way. path_ is
 * non-empty only while the file is open, so a failed open or write clears it.
 */
#include "engine/services/json_lines_analytics.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/util/log.hpp"

namespace engine {
namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

} // namespace

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  // Starts as an object, so an event without parameters gets {} and not null. For a repeated key
  // the last value wins here, while events_ keeps both.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) params[p.key] = ToJson(p.value);
  nlohmann::ordered_json record;
  record["event"] = name;
  record["params"] = std::move(params);
  events_.push_back({name, parameters});
  // Indent -1 keeps the record on one line; invalid UTF-8 is replaced, where the default handler
  // would throw.
  Write(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json record;
  record["user_property"] = name;
  record["value"] = value;
  Write(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalytics::SetLogFile(const std::string& path) {
  file_.close();
  file_.clear();
  path_ = path;
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  // A failure here isn't reported by itself; it shows when the open below fails.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  file_.open(path_, std::ios::out | std::ios::app);
  if (!file_) {
    Log::Error("Can't open the analytics log '" + path_ + "'; events stay in memory only");
    path_.clear();
  }
}

void JsonLinesAnalytics::Write(std::string line) {
  if (file_.is_open()) {
    file_ << line << '\n';
    file_.flush();
    // Checked after the flush, because a buffered write may fail only then.
    if (!file_) {
      Log::Error("Writing the analytics log '" + path_ + "' failed; events stay in memory only");
      file_.close();
      path_.clear();
    }
  }
  lines_.push_back(std::move(line));
}

} // namespace engine
