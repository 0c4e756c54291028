/*
 * Delivers each log line to standard error, then an optional file, then the registered sinks. The
 * level functions all go through Write, which checks the switch and then holds one mutex for the
 * whole delivery, so lines from different threads do not mix and a slow sink delays the other
 * threads. Capture is a sink bound to an object's lifetime, and its searches take the same mutex
 * because its lines arrive under it. Reset restores the shared state but leaves the sinks of
 * captures in place.
 */
#include "engine/util/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/util/process_static.hpp"

namespace engine::Log {
namespace {

struct SinkEntry {
  int id;
  // Shared so a sink that removes itself (or another) while it runs stays alive until it returns.
  std::shared_ptr<Sink> sink;
  // Marks a sink owned by a Capture, which Reset must leave for the Capture's destructor to
  // remove.
  bool capture;
};

struct State {
  // Recursive: a sink may add or remove sinks, or log, from inside its call.
  std::recursive_mutex mutex;
  // Atomic so that Write can drop a line without taking the mutex.
  std::atomic<bool> enabled{true};
  std::atomic<bool> keptOn{false};
  bool stderrEnabled = true;
  std::ofstream file;
  std::vector<SinkEntry> sinks;
  // Reset does not rewind this, so an id held from before a reset cannot remove a newer sink.
  int nextId = 1;
};

State& GetState() {
  // Never destroyed: objects with static lifetime may still log while the process exits.
  return LeakedProcessStatic<State>(ResetStep::Log, &Reset);
}

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  // Reached only by a value outside the enum.
  return "info";
}

std::string FormatLine(Level level, std::string_view line) {
  std::string text;
  // The longest tag, "[warning] ", takes 10 characters and the newline one more, so 12 extra
  // avoids a second allocation.
  text.reserve(line.size() + 12);
  text += '[';
  text += LevelName(level);
  text += "] ";
  text += line;
  text += '\n';
  return text;
}

int AddSinkEntry(Sink sink, bool capture) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.sinks.push_back({id, std::make_shared<Sink>(std::move(sink)), capture});
  return id;
}

} // namespace

void Info(std::string_view line) { Write(Level::Info, line); }

void Warning(std::string_view line) { Write(Level::Warning, line); }

void Error(std::string_view line) { Write(Level::Error, line); }

void Write(Level level, std::string_view line) {
  State& state = GetState();
  // Errors skip the switch altogether.
  if (level != Level::Error && !state.enabled.load()) {
    return;
  }
  std::lock_guard lock(state.mutex);
  // Only these two outputs get the tag and newline, so the text is not built when both are off;
  // sinks receive the level and the bare line.
  if (state.stderrEnabled || state.file.is_open()) {
    std::string text = FormatLine(level, line);
    if (state.stderrEnabled) {
      std::fwrite(text.data(), 1, text.size(), stderr);
      // Flushed line by line, so that what was logged before a crash is already out of the
      // process's buffer.
      std::fflush(stderr);
    }
    if (state.file.is_open()) {
      state.file << text;
      state.file.flush();
    }
  }
  // Walk ids, not the vector itself: a sink may change the list while it runs.
  std::vector<int> ids;
  ids.reserve(state.sinks.size());
  // The ids are fixed before the first sink runs, so a sink added during this line first hears the
  // next one.
  for (const auto& entry : state.sinks) {
    ids.push_back(entry.id);
  }
  for (int id : ids) {
    auto it = std::find_if(state.sinks.begin(), state.sinks.end(),
                           [id](const SinkEntry& entry) { return entry.id == id; });
    // An earlier sink in this same pass removed it.
    if (it == state.sinks.end()) {
      continue;
    }
    std::shared_ptr<Sink> sink = it->sink;
    (*sink)(level, line);
  }
}

void SetEnabled(bool enabled) {
  State& state = GetState();
  // While the log is kept on, a request to turn it off has no effect.
  state.enabled.store(enabled || state.keptOn.load());
}

void KeepOn(bool keep) {
  State& state = GetState();
  state.keptOn.store(keep);
  // Lifting the hold leaves the switch as it is; it can go off at the next SetEnabled(false).
  if (keep) state.enabled.store(true);
}

bool Enabled() { return GetState().enabled.load(); }

int AddSink(Sink sink) { return AddSinkEntry(std::move(sink), false); }

void RemoveSink(int id) {
  State& state = GetState();
  // Waits for a write on another thread to finish, so once this returns no other thread is still
  // inside the removed sink. An unknown id removes nothing.
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void SetFile(const std::string& path) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  if (state.file.is_open()) {
    state.file.close();
  }
  // Drops error bits left by an earlier file or a failed open, before the stream is used again.
  state.file.clear();
  if (path.empty()) {
    return;
  }
  state.file.open(path, std::ios::out | std::ios::app);
  if (!state.file.is_open()) {
    // Straight to standard error: the log cannot report its own file through itself.
    std::string text = FormatLine(Level::Error, "cannot open log file " + path);
    // This goes out even when the standard-error sink is muted.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
}

void SetStderrEnabled(bool enabled) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

void Reset() {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.enabled.store(true);
  state.keptOn.store(false);
  state.stderrEnabled = true;
  if (state.file.is_open()) {
    state.file.close();
  }
  state.file.clear();
  // A live Capture keeps collecting across a reset.
  std::erase_if(state.sinks, [](const SinkEntry& entry) { return !entry.capture; });
}

// Registered in the body, once lines_ exists: another thread may log at any moment.
Capture::Capture() : id_(0) {
  // The sink runs under the log's mutex, which guards lines_ while it is appended to. The text is
  // copied because the view is only good for the duration of the call.
  id_ = AddSinkEntry(
      [this](Level level, std::string_view line) { lines_.push_back({level, std::string(line)}); },
      true);
}

// The sink holds a pointer to this object, so it has to be gone before lines_ is destroyed.
Capture::~Capture() { RemoveSink(id_); }

// Empty text is found in every line, so Count(Level::Error) counts all the errors. The search is
// case-sensitive.
int Capture::Count(Level level, std::string_view containing) const {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.text.find(containing) != std::string::npos;
  }));
}

// Matches at any level, unlike Count.
bool Capture::Contains(std::string_view containing) const {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(containing) != std::string::npos;
  });
}

} // namespace engine::Log
