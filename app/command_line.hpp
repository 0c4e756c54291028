#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// What the command line asks of a run.
struct Options {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<std::int64_t> frames;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> dataDir;
  std::vector<std::string> assets;
  std::optional<std::int64_t> clockUnixSeconds;
  std::optional<std::string> script;
  std::optional<std::string> dump;
  std::optional<std::string> screenshot;
  // Developer entry: the level number, 1-based as in the level files' names.
  std::optional<int> level;
  bool log = false;
  bool help = false;
  bool version = false;
};

struct ParseError {
  std::string message;
};

std::variant<Options, ParseError> ParseCommandLine(const std::vector<std::string>& args);

// A headless run that nothing ends (no --seconds, --frames or --script) is paced to real time
// as the window is; the others run as fast as they can.
bool HeadlessRunIsPaced(const Options& options);

std::string Usage();
// The application's version, as --version prints it after the program's name.
std::string Version();
std::string VersionText();

// $XDG_DATA_HOME/bubble-shooter, else ~/.local/share/bubble-shooter, else ./bubble-shooter-data.
std::string DefaultDataDir();

} // namespace app
