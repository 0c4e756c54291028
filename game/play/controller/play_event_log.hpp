#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Test_Version {

// The developer record of level play for dumps: what happened, in order, each entry
// {"t": game seconds, "name": ..., fields}. Only the newest kCapacity entries are kept.
// Cleared by engine::ResetProcessState.
class PlayEventLog final {
 public:
  static constexpr std::size_t kCapacity = 2000;

  PlayEventLog() = delete;

  // fields must be an object (or null); its keys follow "t" and "name", which it cannot
  // replace.
  static void Record(const std::string& name, nlohmann::ordered_json fields = nullptr);
  static nlohmann::ordered_json Dump();
  // Entries of this name recorded since the last clear, the ones past kCapacity included: a
  // script waits on it for its shot to be fired, however long the run.
  static std::uint64_t Count(const std::string& name);
  static void Clear();
};

} // namespace Test_Version
