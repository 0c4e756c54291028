#include "game/play/controller/play_event_log.hpp"

#include <deque>

#include "engine/core/static_reset.hpp"
#include "engine/time/time.hpp"

namespace Test_Version {
namespace {

std::deque<nlohmann::ordered_json>& Entries() {
  return engine::ProcessStatic<PlayEventLog, std::deque<nlohmann::ordered_json>>();
}

} // namespace

void PlayEventLog::Record(const std::string& name, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json entry;
  entry["t"] = engine::Time::time();
  entry["name"] = name;
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) {
      // The entry's own keys stay its own.
      if (key != "t" && key != "name") entry[key] = value;
    }
  }
  auto& entries = Entries();
  entries.push_back(std::move(entry));
  if (entries.size() > kCapacity) entries.pop_front();
}

nlohmann::ordered_json PlayEventLog::Dump() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& entry : Entries()) list.push_back(entry);
  return list;
}

void PlayEventLog::Clear() { Entries().clear(); }

} // namespace Test_Version
