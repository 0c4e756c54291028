#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/event.hpp"

namespace app {

// The last lines of the log, for dumps: whatever passes the log's switch.
class LogRing {
 public:
  explicit LogRing(std::size_t capacity = 200);
  ~LogRing();
  LogRing(const LogRing&) = delete;
  LogRing& operator=(const LogRing&) = delete;

  nlohmann::ordered_json ToJson() const;

 private:
  std::size_t capacity_;
  int sink_;
  std::deque<std::string> lines_;
};

// Records each popup opened into the play event log while the connection lives.
engine::ScopedConnection RecordOpenedPopups();
// Records each interstitial request (its placement) into the play event log while the
// connection lives.
engine::ScopedConnection RecordInterstitials();
// Records the end of each rewarded advert shown (its placement, whether it was watched to its
// end) into the play event log while the connection lives.
engine::ScopedConnection RecordAdverts();
// Records each rating request put up into the play event log while the connection lives.
engine::ScopedConnection RecordRatingRequests();
// Records the end of the run ("application quit", once it has been announced to the
// components) into the play event log: a kept object that hears the announcement as every
// other component does. Call it once the first scene is asked for.
void RecordApplicationQuit();

// The game's state as one JSON object. Reads only: nothing it calls loads, caches or saves.
nlohmann::ordered_json BuildDump(const LogRing& log);

// Writes the dump; false (with an error line) when the file cannot be written.
bool WriteDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump);

} // namespace app
