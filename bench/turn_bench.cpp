// What a shot costs: the board's match and drop searches on a full board, and a whole headless
// level of thirty shots against real time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_stage.hpp"
#include "app/prefabs/bubble_prefabs.hpp"
#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/overlay_prefabs.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/stage_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/input/input.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/search/color_group.hpp"
#include "game/board/search/unheld_search.hpp"
#include "game/board/types/bubble_type_index.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/game_window_play.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace {

using namespace Test_Version;
using bench::RunFrames;
using bench::StartLevel;
using bench::TearDownLevel;

constexpr int kColorBubble = 2;
constexpr int kShots = 30;
// A turn that has not handed the shooter back after this long never will.
constexpr double kTurnCapSeconds = 20.0;

struct Cell {
  int col;
  int row;
  int color;
  int type = kColorBubble;
};

// Level 1 in a folder of its own, which becomes the resource base.
class LevelFolder {
 public:
  LevelFolder(const std::string& name, const std::vector<Cell>& cells, int steps) {
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "Data");
    nlohmann::json si = nlohmann::json::array();
    for (const Cell& c : cells) {
      si.push_back({{"x", c.col}, {"y", c.row}, {"t", c.type}, {"c", c.color}, {"s", 0}});
    }
    const nlohmann::json level = {{"i", 0}, {"m", 0}, {"d", 0}, {"sc", steps}, {"cm", 15}, {"si", si}};
    std::ofstream(dir_ / "Data" / "level1.json") << level.dump();
  }
  ~LevelFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Every storable cell of the first rows, coloured by the pattern.
std::vector<Cell> FullRows(int rows, const std::function<int(int, int)>& color) {
  std::vector<Cell> cells;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < 11; ++col) {
      if (HexGrid::isVaildRowCol(row, col)) cells.push_back({col, row, color(row, col)});
    }
  }
  return cells;
}

// A finger down, moved and lifted over the world point, one frame each.
void Touch(engine::Vector3 world) {
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended}) {
    engine::Input::QueueTouch(phase, {screen.x, screen.y});
    RunFrames(1);
  }
}

void BM_TurnSearches(benchmark::State& state) {
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
  engine::Log::SetStderrEnabled(false);
  app::RegisterBubblePrefabs();
  RegisterColorTypes();
  app::PlaceBubbleFactory(nullptr);
  int bubbles = 0;
  std::size_t matched = 0;
  std::size_t dropped = 0;
  {
    // The level's color bubbles straight on a bare board: no stage, no level controller.
    BubbleBoard board;
    // Bands of three columns: the lowest cell's group runs up the whole board.
    for (const Cell& cell : FullRows(20, [](int, int col) { return 1 << (col / 3); })) {
      engine::GameObject* object = _BubbleFactory::Instance()->GetPoolObject(_BubbleConstants::TYPE_COLOR);
      auto* bubble = object != nullptr ? object->GetComponent<_BubbleBaseController>() : nullptr;
      if (bubble == nullptr) {
        state.SkipWithError("the factory made no color bubble");
        break;
      }
      bubble->InitalizeBubble(BubbleType::Color, static_cast<BubbleColor>(cell.color), 0, 0, true);
      board.setBubbleOnStage(cell.row, cell.col, bubble);
    }
    bubbles = board.bubbleMatrix.Count();
    const std::unordered_set<int> noAnchors;
    for (auto _ : state) {
      BubbleColor color = BubbleColor::Null;
      const std::vector<int> match = BoardSearch::MatchItems(board, 19, 0, &color);
      const std::vector<int> drop = BoardSearch::DropItems(board, noAnchors);
      matched = match.size();
      dropped = drop.size();
      benchmark::DoNotOptimize(color);
    }
  }
  state.counters["bubbles"] = bubbles;
  state.counters["matched"] = static_cast<double>(matched);
  state.counters["unheld"] = static_cast<double>(dropped);
  TearDownLevel();
}
BENCHMARK(BM_TurnSearches)->Unit(benchmark::kMicrosecond);

void BM_RangeChain(benchmark::State& state) {
  constexpr BubbleType kTypes[] = {BubbleType::Bomb,           BubbleType::Cross,          BubbleType::ArrowLeft,
                                   BubbleType::ArrowUpperLeft, BubbleType::ArrowUpperRight, BubbleType::ArrowRight,
                                   BubbleType::Thunder};
  // Every bubble a special one: each range sets off the next.
  std::vector<Cell> cells = FullRows(20, [](int, int) { return 0; });
  for (Cell& cell : cells) cell.type = static_cast<int>(kTypes[(cell.row * 11 + cell.col) % 7]);
  const LevelFolder folder("range_bench_level", cells, 10);
  std::size_t erased = 0;
  std::uint64_t ranges = 0;
  int bubbles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    _GameManager* manager = StartLevel(folder.dir());
    if (manager == nullptr) {
      state.SkipWithError("level 1 did not load");
      TearDownLevel();
      break;
    }
    bubbles = manager->board().bubbleMatrix.Count();
    PlayEventLog::Clear();
    state.ResumeTiming();
    // One hit on the lowest row; only the requests are made, nothing is played.
    manager->eraseEffectItems({{HexGrid::rowColToHashKey(19, 0), EraseType::Effect, 0.0f}}, 0.0f, -1, -1);
    state.PauseTiming();
    erased = manager->processObjectCount();
    ranges = PlayEventLog::Count("range");
    TearDownLevel();
    state.ResumeTiming();
  }
  state.counters["bubbles"] = bubbles;
  state.counters["erased"] = static_cast<double>(erased);
  state.counters["ranges"] = static_cast<double>(ranges);
}
// Each run begins a whole level first, untimed: a fixed count keeps the bench short.
BENCHMARK(BM_RangeChain)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The free cells next to the board's bubbles, lowest rows first (a straight shot reaches
// them), those beside the shooter's colour ahead of the rest; the attempt picks among them.
bool PickTarget(const _GameManager& manager, int attempt, engine::Vector3& target) {
  const BubbleBoard& board = manager.board();
  const int color = static_cast<int>(manager.StandbyColor());
  std::vector<std::pair<int, int>> matching;  // (row, col)
  std::vector<std::pair<int, int>> others;
  for (const int key : board.bubbleMatrix.GetKeys()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(row, col);
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, row, col, nr, nc);
      if (!HexGrid::isVaildRowCol(nr, nc) || board.bubbleMatrix.Exist(nr, nc)) continue;
      const bool match = bubble != nullptr && (static_cast<int>(bubble->BubbleColor()) & color) != 0;
      (match ? matching : others).emplace_back(nr, nc);
    }
  }
  const auto lowestFirst = [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  std::sort(matching.begin(), matching.end(), lowestFirst);
  std::sort(others.begin(), others.end(), lowestFirst);
  matching.insert(matching.end(), others.begin(), others.end());
  if (matching.empty()) return false;
  const auto& [row, col] = matching[static_cast<std::size_t>(attempt) % matching.size()];
  target = manager.CellWorldPosition(row, col);
  return true;
}

void BM_WholeLevel(benchmark::State& state) {
  // Eight rows of four colours in short runs, enough steps for every shot.
  const LevelFolder folder("turn_bench_level",
                           FullRows(8, [](int row, int col) { return 1 << ((col / 2 + row) % 4); }), kShots + 5);
  double simulated = 0.0;
  double wall = 0.0;
  int shots = 0;
  bool cleared = false;
  for (auto _ : state) {
    state.PauseTiming();
    _GameManager* manager = StartLevel(folder.dir());
    state.ResumeTiming();
    if (manager == nullptr) {
      state.SkipWithError("level 1 did not load");
      TearDownLevel();
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    shots = 0;
    int refused = 0;
    const auto over = [manager] {
      return manager->checkGameClear() || _ApplicationModel::CurrGameState() != GameState::Playing;
    };
    while (shots < kShots && refused < 10 && !over()) {
      engine::Vector3 target;
      if (!PickTarget(*manager, refused, target)) break;
      const int before = _ApplicationModel::SurplusStep();
      Touch(target);
      frames += 3;
      if (_ApplicationModel::SurplusStep() == before) {
        ++refused;  // the aim took no shot there; the next candidate
        continue;
      }
      refused = 0;
      ++shots;
      const int cap = static_cast<int>(kTurnCapSeconds / engine::HeadlessBackend::kDefaultStep);
      for (int i = 0; i < cap && !manager->CanAcceptShot() && !over(); ++i, ++frames) engine::FrameLoop::Step();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cleared = manager->checkGameClear();
    simulated += frames * engine::HeadlessBackend::kDefaultStep;
    state.PauseTiming();
    TearDownLevel();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["shots"] = shots;
  state.counters["cleared"] = cleared ? 1.0 : 0.0;
  state.counters["game_s"] = runs > 0 ? simulated / runs : 0.0;
  state.counters["wall_s"] = runs > 0 ? wall / runs : 0.0;
  state.counters["x_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
