// The dragon's searches after a turn: the breadth-first search for the highest free cell and
// the A* path to it, up a channel that winds across a 22-row board.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "bench/bench_stage.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/play/controller/game_manager.hpp"

namespace {

using namespace Test_Version;

constexpr int kRows = 22;
// The start is the left end of the lowest corridor, while its way up is at the right end, so the
// whole corridor has to be crossed.
constexpr int kStartRow = 21;
constexpr int kStartCol = 1;

// Free corridors on rows 21, 18, ..., 3 (columns 1..8), joined by two-cell connectors that
// alternate between the right (7, 8) and the left (1, 2) end, the last one reaching row 0. The
// side columns stay full, so every bubble hangs from row 0.
std::set<std::pair<int, int>> Channel() {
  std::set<std::pair<int, int>> free;
  bool right = true;
  for (int corridor = kStartRow; corridor >= 3; corridor -= 3) {
    for (int col = 1; col <= 8; ++col) free.insert({corridor, col});
    const int from = right ? 7 : 1;
    // From corridor 21 the connector takes rows 20 and 19 and meets corridor 18. From corridor 3
    // it takes 2, 1 and 0, since stopping at row 1 would leave the top row closed.
    const int last = corridor == 3 ? 0 : corridor - 2;
    for (int row = corridor - 1; row >= last; --row) {
      free.insert({row, from});
      free.insert({row, from + 1});
    }
    right = !right;
  }
  return free;
}

// Writes a bubble for each grid cell outside the channel and starts the level from that folder.
// The folder is wiped first, so dir must hold nothing worth keeping.
_GameManager* StartChannelLevel(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Data");
  const std::set<std::pair<int, int>> free = Channel();
  nlohmann::json si = nlohmann::json::array();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; HexGrid::isVaildRowCol(row, col); ++col) {
      if (free.contains({row, col})) continue;
      // The colour is a single bit, 1, 2 or 4, chosen by diagonal: row 1, column 1 gives 1 << 2 =
      // 4.
      si.push_back({{"x", col}, {"y", row}, {"t", 2}, {"c", 1 << ((row + col) % 3)}, {"s", 0}});
    }
  }
  // The temporary stream closes at the end of this statement, so the file is complete before
  // StartLevel reads it.
  std::ofstream(dir / "Data" / "level1.json")
      << nlohmann::json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 10}, {"cm", 7}, {"si", si}}.dump();
  return bench::StartLevel(dir);
}

void BM_SoarHighestPoint(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "soar_highest_bench";
  if (_GameManager* manager = StartChannelLevel(dir)) {
    int row = 0;
    int col = 0;
    for (auto _ : state) {
      manager->findHighestPoint(kStartRow, kStartCol, row, col);
      benchmark::DoNotOptimize(row);
      benchmark::DoNotOptimize(col);
    }
    state.counters["row"] = row;
    state.counters["col"] = col;
    state.counters["bubbles"] = manager->board().bubbleMatrix.Count();
  } else {
    state.SkipWithError("level 1 did not load");
  }
  // Runs after a failed load too, because StartLevel has set up the engine by then. The error code
  // keeps a failed removal of the folder from throwing.
  bench::TearDownLevel();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SoarHighestPoint)->Unit(benchmark::kMicrosecond);

void BM_SoarMotionTracker(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "soar_tracker_bench";
  if (_GameManager* manager = StartChannelLevel(dir)) {
    int goalRow = 0;
    int goalCol = 0;
    // The goal is found once, before timing, so the loop measures the path search alone.
    manager->findHighestPoint(kStartRow, kStartCol, goalRow, goalCol);
    _GameManager::MotionTrack track;
    for (auto _ : state) {
      track = manager->getMotionTracker(kStartRow, kStartCol, goalRow, goalCol);
      benchmark::DoNotOptimize(track);
    }
    state.counters["goalRow"] = goalRow;
    // The value -1 tells a search without a path from a track of zero steps.
    state.counters["steps"] = track ? static_cast<double>(track->size()) : -1.0;
  } else {
    state.SkipWithError("level 1 did not load");
  }
  bench::TearDownLevel();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SoarMotionTracker)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
