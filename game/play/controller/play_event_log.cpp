/*
 * Keeps an in-memory record of play events as JSON objects, with a running total per name beside
 * it. Record feeds both, Dump copies the entries out, and Count reads the totals alone. Both live
 * in one process-wide state, so Clear empties them together.
 */
#include "game/play/controller/play_event_log.hpp"

#include <deque>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/time/time.hpp"

namespace Test_Version {
namespace {

struct LogState {
  std::deque<nlohmann::ordered_json> entries;
  std::map<std::string, std::uint64_t, std::less<>> counts;
};

LogState& State() { return engine::ProcessStatic<PlayEventLog, LogState>(); }

} // namespace

void PlayEventLog::Record(const std::string& name, nlohmann::ordered_json fields) {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  // Level play records one entry per erase: sized once, the fields moved in.
  entry.get_ref<nlohmann::ordered_json::object_t&>().reserve(2 + (fields.is_object() ? fields.size() : 0));
  entry["t"] = engine::Time::time();
  entry["name"] = name;
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      // The entry's own keys stay its own.
      if (it.key() != "t" && it.key() != "name") entry[it.key()] = std::move(it.value());
    }
  }
  LogState& log = State();
  log.entries.push_back(std::move(entry));
  // Trimming leaves the totals alone: after 2500 records of one name the list holds 2000 entries,
  // yet Count gives 2500.
  if (log.entries.size() > kCapacity) log.entries.pop_front();
  ++log.counts[name];
}

nlohmann::ordered_json PlayEventLog::Dump() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& entry : State().entries) list.push_back(entry);
  return list;
}

std::uint64_t PlayEventLog::Count(const std::string& name) {
  const LogState& log = State();
  // Looked up with find, so asking for an unrecorded name adds no zero entry.
  const auto found = log.counts.find(name);
  return found != log.counts.end() ? found->second : 0;
}

void PlayEventLog::Clear() { State() = LogState{}; }

} // namespace Test_Version
