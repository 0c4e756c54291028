// level-check [OPTIONS] [LEVEL | FIRST-LAST]...: plays levels headless through the whole game
// with a simple greedy player and reports, per level, won or lost with the steps used and left,
// then a summary line. No level given: all of them. Exit code 1 when any level is lost, 2 on a
// usage error.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/constants/game_constants.hpp"
#include "tools/level_check/level_player.hpp"

namespace {

// Arguments are read completely before any level is played, so a usage error stops the run with no
// level started. Level arguments collect in one list in the order given, and an empty list is
// filled with the full range. Each entry then goes through PlayLevel with the same options; its
// result becomes one printed line and feeds the win count and the list of leftover steps. Those
// two and the list's size make the summary and the exit code.
constexpr const char* kUsage =
    "usage: level-check [--assets DIR]... [--seed N] [--step DEGREES] [--verbose] [LEVEL | FIRST-LAST]...\n"
    "  LEVEL        a level number, 1..200 (default: every level)\n"
    "  --assets DIR a folder searched before the shipped assets (repeatable)\n"
    "  --seed N     the random stream's seed (default 1)\n"
    "  --step D     degrees between two candidate aims (default 0.25)\n"
    "  --verbose    a line per shot\n";

// The whole text must be a number: "12x", an empty string or a value too large for long long all
// give nullopt.
std::optional<long long> Number(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Levels are added only after both ends pass the checks, so a rejected argument leaves the list as
// it was. Repeats are kept: "3 1-5" plays level 3 twice and counts it twice.
bool AddLevels(std::string_view text, std::vector<int>& levels) {
  // Searching from index 1 keeps a leading minus as part of the first number. "5-9" splits into 5
  // and 9, while "5-" leaves an empty end that Number rejects.
  const auto dash = text.find('-', 1);
  const auto first = Number(text.substr(0, dash));
  const auto last = dash == std::string_view::npos ? first : Number(text.substr(dash + 1));
  const int max = Test_Version::_GameConstants::MAX_LEVEL;
  if (!first || !last || *first < 1 || *last > max || *first > *last) return false;
  for (long long level = *first; level <= *last; ++level) levels.push_back(static_cast<int>(level));
  return true;
}

int Usage(const std::string& problem) {
  std::cerr << "level-check: " << problem << "\n" << kUsage;
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  level_check::PlayerOptions options;
  options.shippedAssets = BUBBLE_SOURCE_ASSETS;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last without its value matches no branch that needs one and ends as a bad
    // argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--assets" && hasValue) {
      options.overlays.emplace_back(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      const auto seed = Number(argv[++i]);
      if (!seed || *seed < 0 || *seed > UINT32_MAX) return Usage("bad seed " + std::string(argv[i]));
      options.seed = static_cast<std::uint32_t>(*seed);
    } else if (arg == "--step" && hasValue) {
      const std::string text = argv[++i];
      char* end = nullptr;
      const double step = std::strtod(text.c_str(), &end);
      // The range test is written as a negated "inside" check so that NaN, which fails every
      // comparison, is refused too.
      if (end != text.c_str() + text.size() || !(step >= 0.01 && step <= 10.0)) {
        return Usage("bad step " + text + " (0.01 to 10 degrees)");
      }
      options.angleStep = step;
    } else if (!arg.empty() && arg[0] != '-' && AddLevels(arg, levels)) {
      continue;
    } else {
      return Usage("bad argument " + std::string(arg));
    }
  }
  if (levels.empty()) AddLevels("1-" + std::to_string(Test_Version::_GameConstants::MAX_LEVEL), levels);

  const auto start = std::chrono::steady_clock::now();
  int won = 0;
  std::vector<int> left;
  for (const int level : levels) {
    const level_check::LevelResult result = level_check::PlayLevel(level, options);
    std::cout << "level " << level << ": ";
    if (!result.loaded) {
      std::cout << "lost, not played: " << result.reason << "\n";
      // A level that never loaded skips the win count, so it still comes out as lost in the
      // summary.
      continue;
    }
    const int used = result.totalSteps - result.stepsLeft;
    std::cout << (result.won ? "won" : "lost") << ", " << used << " of " << result.totalSteps << " steps used, "
              << result.stepsLeft << " left (" << result.shots << " shots, " << result.swaps << " swaps";
    if (result.strayShots > 0) std::cout << ", " << result.strayShots << " landed off their aim";
    std::cout << ")";
    if (!result.won) std::cout << ": " << result.reason;
    std::cout << "\n";
    if (result.won) {
      ++won;
      left.push_back(result.stepsLeft);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int lost = static_cast<int>(levels.size()) - won;
  std::cout << levels.size() << " levels: " << won << " won, " << lost << " lost";
  if (!left.empty()) {
    std::sort(left.begin(), left.end());
    // With an even number of wins this takes the upper middle value: for 2, 4, 7, 9 it prints 7.
    std::cout << "; steps left min " << left.front() << ", median " << left[left.size() / 2];
  }
  // Rounds to a tenth of a second: 12.37 becomes 124 after adding 0.5 and truncating, then 12.4.
  std::cout << "; " << static_cast<int>(seconds * 10.0 + 0.5) / 10.0 << " s\n";
  return lost == 0 ? 0 : 1;
}
