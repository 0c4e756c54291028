#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The engine's log: information, warning and error lines to every sink.
namespace engine::Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(Level level, std::string_view line);

// The run-wide switch. Off drops information and warning lines; error lines still reach the
// sinks, since they report bad files and stale handles that must never pass silently.
void SetEnabled(bool enabled);
bool Enabled();
// For developers (--log): the switch stays on whatever the game asks.
void KeepOn(bool keep);

using Sink = std::function<void(Level, std::string_view)>;
// Sinks get every line that passes the switch, in the order they were added.
int AddSink(Sink sink);
void RemoveSink(int id);
// Also append lines to this file ("" stops). Standard error is always a sink unless muted.
void SetFile(const std::string& path);
// Turns the standard-error sink off or on (tests that expect errors keep their output clean).
void SetStderrEnabled(bool enabled);

// Collects the lines written while it lives; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  struct Line {
    Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  // Lines of this level that contain the text.
  int Count(Level level, std::string_view containing = {}) const;
  bool Contains(std::string_view containing) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

// Back to the state at start-up: enabled, no file. Sinks added by live captures stay.
void Reset();

} // namespace engine::Log
