/*
 * Turns the argument strings into an Options value in one left-to-right pass, or into a ParseError
 * at the first argument that does not fit. Options that were not given stay empty optionals, so
 * the caller picks the defaults, with DefaultDataDir supplying the one for the data folder. A
 * repeated option overwrites its earlier value, except that asset folders add up. Help and version
 * are only flags here: the pass goes on after them, so a later bad argument still yields an error.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/time/clock.hpp"

namespace app {
namespace {

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number: "12x" stops with ptr before end, and a value too large for
  // T sets ec. from_chars skips no leading space and takes no plus sign, so " 5" and "+5" fail
  // too.
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

} // namespace

std::variant<Options, ParseError> ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i onto the value, so the loop's own increment then steps past it; call it once per
    // option. Whatever follows is taken as it is: "--dump --log" names a file "--log" and leaves
    // the log flag unset.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    // arg was bound before value() could move i, so the message still names the option.
    auto missing = [&] { return ParseError{arg + " needs a value"}; };

    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--log") {
      o.log = true;
    } else if (arg == "--script" || arg == "--dump" || arg == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--script" ? o.script : arg == "--dump" ? o.dump : o.screenshot) = *v;
    } else if (arg == "--seconds") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<double>(*v);
      // from_chars also reads "inf" and "nan" as doubles, and nan < 0 is false, so the sign test
      // alone would let nan through.
      if (!n || !std::isfinite(*n) || *n < 0) return ParseError{"--seconds takes a number of seconds >= 0, not '" + *v + "'"};
      o.seconds = *n;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<std::int64_t>(*v);
      if (!n || *n < 0) return ParseError{"--frames takes a whole number >= 0, not '" + *v + "'"};
      o.frames = *n;
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<std::uint32_t>(*v);
      // No sign test is needed: for an unsigned type from_chars rejects "-1" by itself.
      if (!n) return ParseError{"--seed takes a whole number from 0 to 4294967295, not '" + *v + "'"};
      o.seed = *n;
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) return missing();
      o.dataDir = *v;
    } else if (arg == "--assets") {
      auto v = value();
      if (!v || v->empty()) return missing();
      // Kept in command-line order, the order in which main adds the overlays.
      o.assets.push_back(*v);
    } else if (arg == "--clock") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<std::int64_t>(*v);
      // The clock then runs on with game time: the bound keeps its dates in four-digit years
      // and its milliseconds far from overflowing.
      if (!n || *n < 0 || *n > engine::WallClock::kLatestUnixSeconds) {
        // The bound is spelled out here and in Usage, so a change to kLatestUnixSeconds has to
        // reach both texts.
        return ParseError{"--clock takes Unix seconds from 0 to 253402300799 (9999-12-31T23:59:59Z), not '" + *v + "'"};
      }
      o.clockUnixSeconds = *n;
    } else if (arg == "--level") {
      auto v = value();
      if (!v) return missing();
      // Only the range is checked here: a number without a level file fails when it loads.
      auto n = ParseNumber<int>(*v);
      if (!n || *n < 1) return ParseError{"--level takes a level number >= 1, not '" + *v + "'"};
      o.level = *n;
    } else {
      return ParseError{"unknown option '" + arg + "'"};
    }
  }
  return o;
}

// Tests whether a limit was given, not its value: "--seconds 0" counts as one.
bool HeadlessRunIsPaced(const Options& options) { return !options.seconds && !options.frames && !options.script; }

std::string Usage() {
  return "usage: bubble-shooter [OPTIONS]\n"
         "\n"
         "  --headless             run without a window (the default when no display is available)\n"
         "  --seconds S            stop after S seconds of game time\n"
         "  --frames N             stop after N frames\n"
         "  --seed N               seed of the random stream (default: from the clock)\n"
         "  --data-dir DIR         preference store and logs (default: $XDG_DATA_HOME/bubble-shooter,\n"
         "                         else ~/.local/share/bubble-shooter)\n"
         "  --assets DIR           extra asset folder searched before the shipped one (repeatable)\n"
         "  --clock UNIX_SECONDS   start the wall clock there (0 to 253402300799); it then advances\n"
         "                         with game time\n"
         "  --script FILE          timed inputs, one JSON object a line (see the README)\n"
         "  --dump FILE            write the game's state as JSON at the end of the run\n"
         "  --screenshot FILE      write the last frame as PNG (also headless)\n"
         "  --level N              open level N (1..200 shipped) at start, as the very first start does\n"
         "  --log                  keep the log on (the loading page switches it off)\n"
         "  --help                 show this text\n"
         "  --version              show the version\n";
}

std::string Version() { return BUBBLE_VERSION; }

std::string VersionText() { return "bubble-shooter " + Version() + "\n"; }

std::string DefaultDataDir() {
  // A variable set to an empty string counts as unset; otherwise the path would start at the root,
  // as "/bubble-shooter".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
    return std::string(xdg) + "/bubble-shooter";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/bubble-shooter";
  }
  // Relative, so it lands in the working directory of the process.
  return "bubble-shooter-data";
}

} // namespace app
